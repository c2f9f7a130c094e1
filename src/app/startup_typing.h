#pragma once

class AppModel;
class QObject;

// For tests of the real executable on this machine, where nothing can type into
// an offscreen window from outside: with VELMYR_TYPE_CODE=<digits>, once the
// code screen is up, the digits and Return are typed into the focused widget as
// key presses and releases, the way a person's typing arrives. Honoured only
// while a recorded Mac stands in for the hardware (recordedMacInUse), so
// never on a Mac; the code is typed once.
void typeStartupCodeIfAsked(AppModel &model);

// Likewise, with VELMYR_PRESS_BUTTON=<text>: every visible, enabled button
// whose text is exactly that is clicked once it is on screen (each button
// once), as a person at the Mac would press it, for example "Avvia la misura"
// of the speakers test. Honoured only while a recorded Mac stands in for the
// hardware.
void pressButtonWhenShownIfAsked(QObject *owner);
