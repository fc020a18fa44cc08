#include "platform/singleinstance.h"

#include "platform/prompter.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform {

namespace {

const QByteArray kActivate = QByteArrayLiteral("activate\n");

QString userKey()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return QString::fromLocal8Bit(qgetenv("USERNAME"));
#endif
}

}  // namespace

SingleInstance::SingleInstance(const QString& windowClass, QObject* parent) : QObject(parent)
{
    // Socket names become file names; keep only safe characters of the class
    // and add a short hash so that different classes never meet.
    QString safe;
    for (QChar c : windowClass)
        safe += (c.isLetterOrNumber() && c.unicode() < 128) ? c : QLatin1Char('_');
    const QByteArray hash =
        QCryptographicHash::hash(windowClass.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    m_name = QStringLiteral("boreholelogs-%1-%2-%3").arg(safe.left(40), QString::fromLatin1(hash), userKey());
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName() const
{
    return m_name;
}

bool SingleInstance::otherIsRunning(int timeoutMs) const
{
    if (isListening())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    const bool up = socket.waitForConnected(timeoutMs);
    socket.abort();
    return up;
}

bool SingleInstance::activateOther(int timeoutMs) const
{
    if (isListening())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

bool SingleInstance::listen()
{
    if (isListening())
        return true;
    // Qt's listen replaces a socket file of the same name, so ask first
    // whether someone answers there: a live instance is left alone.
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
    }
    QLocalServer::removeServer(m_name);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    m_server = server;
    return true;
}

SingleInstance::Start SingleInstance::settle(const QString& question)
{
    if (!otherIsRunning()) {
        listen();
        return Start::Alone;
    }
    if (prompter().ask(question, Buttons::YesNo) != Answer::No) {
        activateOther();
        return Start::HandedOver;
    }
    return Start::Beside;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A probe connects and leaves without a word; only the request counts.
            while (socket->canReadLine()) {
                if (socket->readLine() == kActivate)
                    emit activationRequested();
            }
            // Bound what a misbehaving client can make us hold.
            if (socket->bytesAvailable() > 256)
                socket->abort();
        });
    }
}

}  // namespace platform
