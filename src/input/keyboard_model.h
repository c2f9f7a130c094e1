#pragma once

#include "input/keyboard_layout.h"
#include "input/keyboard_progress.h"
#include "platform/keyboard_service.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class PlatformBackend;

// The state of one keyboard test screen: the drawn keyboard, the keys received
// and, while it listens, the catch of every key event of the application.
// Only key codes are kept, never the text a key types. GUI thread only.
class KeyboardModel final : public QObject
{
    Q_OBJECT

public:
    // Detects the layout, builds its rows and asks the keyboard layout for the
    // labels of the character keys.
    explicit KeyboardModel(bool touchBar, QObject *parent = nullptr);
    ~KeyboardModel() override;

    KeyboardLayoutKind layout() const { return m_layout; }
    // The Mac has a Touch Bar in place of the function keys.
    bool touchBar() const { return m_touchBar; }
    const KeyRows &rows() const { return m_rows; }
    const std::map<std::uint16_t, QString> &labels() const { return m_labels; }
    const KeyboardProgress &progress() const { return m_progress; }
    // The last code received, drawn or not.
    std::optional<std::uint16_t> lastPressed() const { return m_lastPressed; }

    // Called once, when the last required key arrives.
    std::function<void()> onComplete;

    // Starts catching the application's key events (nothing when it already
    // does): from then on they reach this model and nothing else, except the
    // media functions of the top row, which keep working.
    void start();
    // Stops catching them; safe to call repeatedly.
    void stop();
    bool isListening() const { return m_listening; }

    // Records a received key code.
    void mark(std::uint16_t code);
    // A native key event: modifier changes are recorded by their key code and
    // kept from the application; system-defined media key presses are recorded
    // as the function key that carries them and passed on. Returns whether the
    // event is kept from the application.
    bool handleNative(const NativeKeyEvent &event);

signals:
    void progressChanged();
    void lastPressedChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<PlatformBackend> m_backend;
    bool m_touchBar;
    KeyboardLayoutKind m_layout;
    KeyRows m_rows;
    std::map<std::uint16_t, QString> m_labels;
    KeyboardProgress m_progress;
    std::optional<std::uint16_t> m_lastPressed;
    bool m_listening = false;
    std::unique_ptr<NativeKeyWatch> m_nativeWatch;
};
