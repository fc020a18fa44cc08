#pragma once
// The status window of long operations: a stay-on-top tool window at the
// right screen edge with the lines written so far, a progress gauge and a
// Cancel button. The logic is in kit/status.h; this is only the display.

#include "kit/status.h"

#include <QWidget>

class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kit {

class TStatusForm : public QWidget, public StatusSink {
    Q_OBJECT
public:
    // large: the tall, full-height variant with a yellow list.
    explicit TStatusForm(bool large, QWidget* parent = nullptr);
    ~TStatusForm() override;

    bool isLarge() const override { return m_large; }
    void showWindow() override;
    void hideWindow() override;
    void clearLines() override;
    void appendLine(const QString& text) override;
    void setCaption(const QString& caption) override;
    void setGauge(int percent) override;
    void processEvents() override;

    QListWidget* statusMemo() const { return m_memo; }
    QProgressBar* statusGauge() const { return m_gauge; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeOnScreen();
    void layoutPanel();

    bool m_large;
    QListWidget* m_memo;
    QWidget* m_panel;
    QProgressBar* m_gauge;
    QPushButton* m_cancel;
};

// Creates the program's status window (tall when the settings ask for it),
// installs it as the status sink and shows it. The window is freed when the
// application quits or by DestroyStatusWindow, whichever comes first.
TStatusForm* CreateStatusWindow();
void DestroyStatusWindow();
TStatusForm* StatusForm();

}  // namespace kit
