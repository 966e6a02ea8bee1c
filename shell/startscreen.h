#pragma once

// The splash shown while the program starts: the program's name and
// version on a plain panel, without waiting for the user.

#include <QSplashScreen>

class TStartScherm : public QSplashScreen {
    Q_OBJECT
public:
    TStartScherm(const QString& naam, const QString& versie);
};
