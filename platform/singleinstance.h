#pragma once
// Finds a running instance of a program for the same user and asks it to
// come forward. The instance is keyed by its main window's class name
// ("TLogEditorFrm", "TWyvane98Frm"): the first instance listens on a local
// socket named after it, a later start connects to that socket.

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& windowClass, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket name: the class name and the user, so that two users on one
    // machine never see each other's programs.
    QString serverName() const;

    // True when another instance listens and answers.
    bool otherIsRunning(int timeoutMs = 500) const;
    // Asks the other instance to raise its window; true when the request
    // was delivered.
    bool activateOther(int timeoutMs = 1000) const;

    // Become the instance that later starts find. A socket left behind by a
    // program that ended without closing it is removed first; a live one is
    // left alone and false returned (a second instance runs unlisted).
    bool listen();
    bool isListening() const;

    // How a start went on after meeting (or not meeting) another instance.
    enum class Start { Alone, Beside, HandedOver };
    // A program's start. Without another instance this one listens (Alone).
    // With one, question is asked (Yes/No): any answer but No asks the other
    // to come forward (HandedOver: this start ends); No runs a second
    // instance unlisted (Beside).
    Start settle(const QString& question);

signals:
    // Another start asked this instance to come forward.
    void activationRequested();

private:
    void onNewConnection();

    QString m_name;
    QLocalServer* m_server = nullptr;
};

}  // namespace platform
