#pragma once
#include <QObject>

#include <memory>

// A one-shot timer handed out by a Clock. Every timer of the link is one-shot
// in use: the response time-out, the lamp pulses and the line-silence timer
// are each started for one wait and stopped by whatever ends it first.
class ClockTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts the timer, or starts it again, to fire once `ms` from now.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

// Where the link takes its time from: the system clock in the program, a
// virtual clock that tests move forward by hand so that a three-second
// time-out costs no real time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;
};
