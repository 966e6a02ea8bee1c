/*
 * Turns typed or stored folder names into checked rows and keeps the rows consistent with each
 * other. Every folder enters through BapiMapWeergave, which leaves Waarde empty when the folder is
 * refused, so the later checks treat a refused folder like one that was not given. ZetRvxMap
 * builds on ZetUitMap and ZetMap, and reads the rows back after setting them so that the derived
 * folders start from the checked form.
 */
#include "shell/bapiopslaggebieden.h"

#include "foundation/paden.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <exception>

QString BapiRijSleutel(int rij)
{
    static const char* const sleutels[kBapiRijen] = {"Bapi_DIR", "Uit_dir", "In_Dir", "Bapi_DIR_PROG", "Web_dir",
                                                     "Dir_Verzendverslag"};
    return rij >= 0 && rij < kBapiRijen ? QLatin1String(sleutels[rij]) : QString();
}

TBapiMapWeergave BapiMapWeergave(const QString& waarde)
{
    TBapiMapWeergave w;
    try {
        const QString map = UNCPadZonderBackslash(waarde.trimmed());
        if (map.isEmpty()) return w;
        QString fout;
        if (OKdir(map, false, false, fout)) {
            w.Waarde = MetSlash(NaarUNCPad(map));
            w.Label = DisplayPath(map) + QLatin1Char(' ');
            w.Opmaak = loInfo;
        } else {
            w.Label = fout;
            w.Opmaak = loAttentie;
        }
    } catch (const std::exception& e) {
        // The row is rebuilt because the exception may come from DisplayPath, after Waarde was
        // filled; an error row must not keep a folder.
        w = TBapiMapWeergave();
        w.Label = QString::fromUtf8(e.what());
        w.Opmaak = loAlarm;
    }
    return w;
}

bool IsRootMap(const QString& map)
{
    const QString pad = UNCPadZonderBackslash(map);
    if (pad.isEmpty()) return false;
    if (pad == QLatin1String("/")) return true;
    const QStorageInfo opslag(pad);
    // A mount point is its own root: with a disk mounted at /mnt/data, that path gives true and
    // /mnt/data/x gives false.
    return opslag.isValid() && ZonderSlash(opslag.rootPath()) == pad;
}

QString StandaardUitMap(const QString& dataMap) { return MetSlash(dataMap) + QStringLiteral("Verzenden/EDIfact/"); }
QString StandaardInMap(const QString& dataMap) { return MetSlash(dataMap) + QStringLiteral("EKA/"); }
QString StandaardVerslagMap(const QString& dataMap) { return MetSlash(dataMap) + QStringLiteral("Verzendverslagen/"); }

void TBapiOpslaggebieden::ZetMap(int rij, const QString& waarde)
{
    Rijen[static_cast<size_t>(rij)] = BapiMapWeergave(waarde);
}

void TBapiOpslaggebieden::Wis()
{
    for (auto& r : Rijen) r = TBapiMapWeergave();
}

void TBapiOpslaggebieden::ZetRvxMap(const QString& map)
{
    const QString oud = Map(rijData);
    if (!oud.isEmpty()) {
        // Folders at the old standard places are emptied while the old data folder is still known.
        // With data /a/ and received files in /a/EKA/, a change to /b/ gives /b/EKA/.
        if (ZelfdePad(Map(rijUit), StandaardUitMap(oud))) ZetMap(rijUit, QString());
        if (ZelfdePad(Map(rijIn), StandaardInMap(oud))) ZetMap(rijIn, QString());
        if (ZelfdePad(Map(rijVerslag), StandaardVerslagMap(oud))) ZetMap(rijVerslag, QString());
    }
    ZetMap(rijData, map);
    const QString nieuw = Map(rijData);
    if (nieuw.isEmpty()) return;
    if (!ApartUit || Map(rijUit).isEmpty()) ZetUitMap(StandaardUitMap(nieuw));
    if (Map(rijIn).isEmpty()) ZetMap(rijIn, StandaardInMap(nieuw));
    if (Map(rijVerslag).isEmpty()) ZetMap(rijVerslag, StandaardVerslagMap(nieuw));
}

void TBapiOpslaggebieden::ZetUitMap(const QString& map)
{
    ZetMap(rijUit, map);
    // Copies the checked value, so a refused send folder empties the web-service row too.
    if (!ApartWeb) ZetMap(rijWeb, Map(rijUit));
}

QString TBapiOpslaggebieden::ControleerVoorOk(bool startRvx, bool classic) const
{
    if (startRvx && Map(rijProg).isEmpty()) return QStringLiteral("Opslaggebied programmabestanden RVX niet opgegeven");
    if (Map(rijData).isEmpty()) return QStringLiteral("Opslaggebied gegevens Zendvalk niet opgegeven");
    if (classic && Map(rijIn).isEmpty()) return QStringLiteral("Opslaggebied ontvangen bestanden niet opgegeven");
    // A send or web-service folder is required only while it is separate.
    if ((ApartUit && Map(rijUit).isEmpty()) || (ApartWeb && Map(rijWeb).isEmpty()))
        return QStringLiteral("Opslaggebied te verzenden bestanden niet opgegeven");
    return {};
}

QString TBapiOpslaggebieden::KeurGekozenMap(int rij, const QString& map, const QString& programmaNaam)
{
    if (rij == rijProg) {
        const QString pad = MetSlash(UNCPadZonderBackslash(map)) + programmaNaam;
        if (!QFileInfo(pad).isFile()) return QStringLiteral("Bestand niet gevonden:\r\n") + pad;
        return {};
    }
    // The data row is not tested for the root.
    if ((rij == rijUit || rij == rijVerslag || rij == rijWeb || rij == rijIn) && IsRootMap(map))
        return QStringLiteral("U kunt niet de root kiezen als opslaggebied");
    return {};
}
