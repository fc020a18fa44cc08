#pragma once
// The page control of the old class library: a tab widget whose tabs lie
// either on one scrolling row or, multi-line, in as many rows as they need.

#include <QTabWidget>

namespace platform {

class MultiRowTabBar;

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    void setMultiLine(bool on);
    bool multiLine() const;
    MultiRowTabBar* rowTabBar() const { return m_bar; }

private:
    MultiRowTabBar* m_bar;
};

}  // namespace platform
