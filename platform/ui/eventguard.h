#pragma once
// The application object of both programs: it delivers every event inside
// a guard, so an exception thrown by any event handler is shown to the user
// and never ends the program.

#include <QApplication>

namespace platform {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
