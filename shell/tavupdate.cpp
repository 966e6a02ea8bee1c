/*
 * Builds the query addresses for the e-mail alert and the update check from the fields of
 * TTavUpdate, and fills in the "~" codes of information texts. Both addresses start from
 * GeefWebsite, so a blank setting falls back to the default site in one place.
 */
#include "shell/tavupdate.h"

#include "foundation/tekstfuncties.h"

#include <QStringList>

QString StandaardWebsite() { return QStringLiteral("https://www.tarvonik.nl"); }

QString TTavUpdate::GeefWebsite() const { return Website.trimmed().isEmpty() ? StandaardWebsite() : Website; }

QString TTavUpdate::GetVersie() const
{
    // Missing parts become "0" and parts after the third are dropped: parts 12 and 3 give
    // "12.3.0".
    QStringList delen = NormaliseerVersie(Versie.trimmed()).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    while (delen.size() < 3) delen << QStringLiteral("0");
    return delen.mid(0, 3).join(QLatin1Char('.'));
}

QString TTavUpdate::EmailAlertAdres() const
{
    return GeefWebsite() + QStringLiteral("/Default.asp?pagetype=service&doc=/service/EmailAlert.asp") +
           QStringLiteral("&ProdID=") + QString::number(ProdID);
}

QString TTavUpdate::UpdateCheckAdres() const
{
    // A filled ProdIDStr goes before the numeric ProdID.
    QString adres = GeefWebsite() + QStringLiteral("/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp") +
                    QStringLiteral("&ProdID=") + (ProdIDStr.isEmpty() ? QString::number(ProdID) : ProdIDStr) +
                    QStringLiteral("&Versie=") + GetVersie();
    if (ModuleID > 0) adres += QStringLiteral("&ModuleID=") + QString::number(ModuleID);
    return adres;
}

QString VulInfoTekst(const QString& tekst, const QString& productNaam)
{
    QString uit;
    uit.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] != QLatin1Char('~')) {
            uit += tekst[i];
            continue;
        }
        const QString code = tekst.mid(i, 3);
        if (code == QLatin1String("~01"))
            uit += productNaam;
        else if (code == QLatin1String("~02"))
            uit += QStringLiteral("2022");
        // Together with the loop's own step this skips all three characters of the code; a shorter
        // remainder at the end is dropped.
        i += 2;
    }
    return uit;
}

bool UpdateMeldingGewenst(int waarde) { return waarde != 0; }
