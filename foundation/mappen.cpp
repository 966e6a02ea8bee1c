#include "foundation/mappen.h"

#include <QStandardPaths>

QString GeefGebruikersDataMap()
{
    QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!basis.endsWith(QLatin1Char('/'))) basis += QLatin1Char('/');
    return basis + QStringLiteral("Tarvonik/");
}

QString GeefInstellingenMap() { return GeefGebruikersDataMap() + QStringLiteral("Instellingen/"); }

QString GeefHelpMap() { return GeefGebruikersDataMap() + QStringLiteral("Help/"); }
