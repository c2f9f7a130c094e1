#pragma once

// Makes SIGTERM and SIGINT (a logout, a kill, Ctrl+C in a terminal) quit the
// application through its event loop, so that quitting stops every system
// tool still running just as closing the window does. Call once, after the
// application object exists.
void quitOnTerminationSignals();
