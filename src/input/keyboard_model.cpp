#include "input/keyboard_model.h"

#include "platform/platform_backend.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

constexpr std::int16_t mediaKeySubtype = 8;
constexpr std::int64_t mediaKeyDownState = 0x0A;

std::vector<std::uint16_t> lookedUpCodes(const KeyRows &rows)
{
    std::vector<std::uint16_t> codes;
    for (const std::vector<KeyCap> &row : rows) {
        for (const KeyCap &key : row) {
            if (!key.special)
                codes.push_back(key.code);
        }
    }
    return codes;
}

} // namespace

KeyboardModel::KeyboardModel(bool touchBar, QObject *parent)
    : QObject(parent), m_backend(PlatformBackend::current()), m_touchBar(touchBar),
      m_layout(keyboardLayoutKindForType(m_backend->keyboard().physicalLayoutType())),
      m_rows(keyboardRows(m_layout, touchBar)), m_labels(keyLabels(lookedUpCodes(m_rows))), m_progress(m_rows)
{
}

KeyboardModel::~KeyboardModel()
{
    stop();
}

void KeyboardModel::start()
{
    if (m_listening)
        return;
    m_listening = true;
    QCoreApplication::instance()->installEventFilter(this);
    QPointer<KeyboardModel> model(this);
    m_nativeWatch = m_backend->keyboard().watchNativeKeys([model](const NativeKeyEvent &event) {
        return model ? model->handleNative(event) : false;
    });
}

void KeyboardModel::stop()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    m_nativeWatch.reset();
}

void KeyboardModel::mark(std::uint16_t code)
{
    const bool wasComplete = m_progress.isComplete();
    const KeyboardProgress before = m_progress;
    m_progress.mark(code);
    if (m_progress != before)
        emit progressChanged();
    m_lastPressed = code;
    emit lastPressedChanged();
    if (!wasComplete && m_progress.isComplete() && onComplete)
        onComplete();
}

bool KeyboardModel::handleNative(const NativeKeyEvent &event)
{
    if (event.type == NativeKeyEvent::flagsChangedType) {
        // Pressing and releasing a modifier both count.
        mark(event.keyCode);
        return true;
    }
    if (event.type == NativeKeyEvent::systemDefinedType && event.subtype == mediaKeySubtype) {
        // Bits 8-15 hold the key state (the low byte the repeat flag), bits
        // 16-31 the key type.
        const auto low = std::uint32_t(event.data1 & 0xFFFFFFFF);
        if (((low >> 8) & 0xFF) == mediaKeyDownState) {
            if (const auto code = mediaKeyCode(low >> 16))
                mark(*code);
        }
    }
    return false;
}

bool KeyboardModel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (const auto code = m_backend->keyboard().macKeyCode(*static_cast<QKeyEvent *>(event)))
            mark(*code);
        event->accept();
        return true;
    case QEvent::KeyRelease:
        event->accept();
        return true;
    case QEvent::ShortcutOverride:
        // Accepted: the key is wanted here, so no shortcut of the application runs.
        event->accept();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
