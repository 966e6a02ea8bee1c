/*
 * Keeps a login pair between runs: the first value goes percent-encoded into the local settings
 * file with the system user and the day, the second only to the registered secret store.
 * BewaarInloggegevens writes a marker under sleutel2 once the store has taken the secret, and
 * LeesInloggegevens asks the store only when it finds that marker. Both build the store key in the
 * same way, so a secret is found again only under the same program name, setting and system user.
 */
#include "foundation/inloggegevens.h"

#include "foundation/datums.h"
#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/programinfo.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavinifile.h"

#include <QDir>
#include <QUrl>

namespace {

const QString kAlgemeen = QStringLiteral("Algemeen");
const QString kInGeheimenOpslag = QStringLiteral("1");

std::shared_ptr<TGeheimenOpslag>& Opslag()
{
    static std::shared_ptr<TGeheimenOpslag> opslag;
    return opslag;
}

QString GeheimSleutel(const QString& sleutel1)
{
    return ib::ProgrammaNaam() + QLatin1Char('/') + sleutel1 + QLatin1Char('/') + GeefWindowsGebruiker();
}

// Percent-encoding turns a '|' inside a name into %7C, so that a name cannot add a separator to
// the stored line: "a|b" is kept as "a%7Cb".
QString Codeer(const QString& deel) { return QString::fromLatin1(QUrl::toPercentEncoding(deel)); }

QString Decodeer(const QString& deel) { return QUrl::fromPercentEncoding(deel.toLatin1()); }

}  // namespace

void RegistreerGeheimenOpslag(std::shared_ptr<TGeheimenOpslag> opslag) { Opslag() = std::move(opslag); }

TGeheimenOpslag* GeheimenOpslag() { return Opslag().get(); }

QString GeheimenOpslagOorzaak()
{
    if (!Opslag()) return QStringLiteral("Er is op deze werkplek geen wachtwoordkluis beschikbaar.");
    const QString oorzaak = Opslag()->Oorzaak();
    return oorzaak.isEmpty() ? QStringLiteral("De wachtwoordkluis van het bureaublad weigerde het.") : oorzaak;
}

void BewaarInloggegevens(const QString& sleutel1, const QString& sleutel2, const QString& waarde1, bool onthouden,
                         const QString& waarde2)
{
    try {
        QDir().mkpath(GeefInstellingenMap());
        TTavIniFile ini(LokaleIniNaam());
        // The store is told to drop the old secret before anything else, so that forgetting, an
        // empty waarde2 or a refusal to store does not leave an earlier password in use.
        if (Opslag())
            Opslag()->VerwijderGeheim(GeheimSleutel(sleutel1));
        if (!onthouden) {
            ini.DeleteKey(kAlgemeen, sleutel1);
            ini.DeleteKey(kAlgemeen, sleutel2);
            return;
        }
        ini.WriteString(kAlgemeen, sleutel1,
                        Codeer(GeefWindowsGebruiker()) + QLatin1Char('|') + Codeer(waarde1) + QLatin1Char('|') +
                            Vandaag());
        if (Opslag() && !waarde2.isEmpty() && Opslag()->BewaarGeheim(GeheimSleutel(sleutel1), waarde2))
            ini.WriteString(kAlgemeen, sleutel2, kInGeheimenOpslag);
        else
            ini.DeleteKey(kAlgemeen, sleutel2);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout bij bewaren inloggegevens: ") + QString::fromUtf8(e.what()));
    }
}

// Takes waarde2 before waarde1, the reverse of BewaarInloggegevens; both are QString, so the
// compiler does not notice a swap. The values are filled in also when the result is false because
// of another user or day.
bool LeesInloggegevens(const QString& sleutel1, const QString& sleutel2, bool elkeDag, QString& waarde2,
                       QString& waarde1)
{
    waarde1.clear();
    waarde2.clear();
    TTavIniFile ini(LokaleIniNaam());
    // Values of another form (such as scrambled values of an earlier version)
    // count as absent.
    const QStringList delen = ini.ReadString(kAlgemeen, sleutel1, QString()).split(QLatin1Char('|'));
    // A missing key gives a single part and ends here, with both values empty.
    if (delen.size() != 3 || delen[2].size() != 8)
        return false;
    waarde1 = Decodeer(delen[1]);
    if (Opslag() && ini.ReadString(kAlgemeen, sleutel2, QString()) == kInGeheimenOpslag &&
        !Opslag()->LeesGeheim(GeheimSleutel(sleutel1), waarde2))
        waarde2.clear();
    return Decodeer(delen[0]).compare(GeefWindowsGebruiker(), Qt::CaseInsensitive) == 0 &&
           (elkeDag || delen[2] == Vandaag());
}
