#pragma once

// Runs a test's step on the next modal window of the given kind as soon as
// it is open and visible (the call that opens it blocks the test).

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename T>
void BijModaal(std::function<void(T*)> stap)
{
    QTimer::singleShot(10, [stap] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (d && d->isVisible())
            stap(d);
        else
            BijModaal<T>(stap);
    });
}
