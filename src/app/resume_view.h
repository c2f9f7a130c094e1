#pragma once

#include <QPointer>
#include <QWidget>

class AppModel;
class BenchButton;
class QLabel;
#include <QMessageBox>

// The start screen when a saved diagnosis is still open: continue it, or end it
// (on the bench too, after the stop confirmation) and start over with a new code.
class ResumeView final : public QWidget
{
    Q_OBJECT

public:
    ResumeView(AppModel &model, const QString &store, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    BenchButton *resumeButton() const { return m_resume; }
    BenchButton *newDiagnosisButton() const { return m_new; }
    // The open stop confirmation, if any.
    QMessageBox *confirmation() const { return m_confirmation; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    AppModel &m_model;
    QLabel *m_title;
    BenchButton *m_resume;
    BenchButton *m_new;
    QPointer<QMessageBox> m_confirmation;
};
