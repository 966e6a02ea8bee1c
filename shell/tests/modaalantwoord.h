#pragma once

// Answers a modal window that a test's call opens: the action runs on the
// next modal window of the kind as soon as it shows.

#include <QApplication>
#include <QTimer>

#include <functional>

template <class T>
void Beantwoord(std::function<void(T*)> actie)
{
    auto* klok = new QTimer;
    QObject::connect(klok, &QTimer::timeout, klok, [klok, actie] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w) return;
        klok->stop();
        klok->deleteLater();
        actie(w);
    });
    klok->start(5);
}
