#pragma once

#include <QWidget>

#include <optional>

class QLabel;

// The waiting screen of the microphone-permission step and of the relaunch: a
// spinner, a title and, when given, an explanation. Both texts arrive translated.
class PreparingView final : public QWidget
{
    Q_OBJECT

public:
    PreparingView(const QString &title, const std::optional<QString> &text, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *textLabel() const { return m_text; } // null without explanation

private:
    QLabel *m_title;
    QLabel *m_text = nullptr;
};

// The loading indicator shown while the Mac is being read.
class LoadingView final : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingView(QWidget *parent = nullptr);
};
