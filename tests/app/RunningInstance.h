// The program that runs already, for the tests of a later start: a
// SingleInstance started in a thread of its own, so that a later start from
// the test's thread, which waits for the answer, finds it answering as it
// would find another process.
#pragma once
#include "app/SingleInstance.h"

#include <QThread>

class RunningInstance : public QObject {
    Q_OBJECT
public:
    explicit RunningInstance(const QString& key)
    {
        m_instance = new SingleInstance(key);
        m_instance->moveToThread(&m_thread);
        // Emitted in the running instance's thread, received in the test's.
        connect(m_instance, &SingleInstance::activationRequested, this, &RunningInstance::activated);
        connect(m_instance, &SingleInstance::filesHandedOver, this, &RunningInstance::filesHandedOver);
        m_thread.start();
    }
    ~RunningInstance() override
    {
        QMetaObject::invokeMethod(
            m_instance, [i = m_instance] { delete i; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    SingleInstance::Start start(int waitMs)
    {
        SingleInstance::Start s = SingleInstance::Start::Failed;
        QMetaObject::invokeMethod(
            m_instance, [&s, this, waitMs] { s = m_instance->start(waitMs); }, Qt::BlockingQueuedConnection);
        return s;
    }
    bool listen()
    {
        bool listening = false;
        QMetaObject::invokeMethod(
            m_instance, [&listening, this] { listening = m_instance->listen(); }, Qt::BlockingQueuedConnection);
        return listening;
    }

Q_SIGNALS:
    void activated();
    void filesHandedOver(const QStringList& paths);

private:
    QThread m_thread;
    SingleInstance* m_instance = nullptr;
};
