/*
 * Holds the program's one wrapper around the communication module and the layer that stands in for
 * the module's library. Starting runs no program: it reads the folder settings, checks the
 * module's file and records the outcome. Version and mode come from RVX.INI on first request and
 * are kept until the next successful start.
 */
#include "filing/rvxformdll.h"

#include "filing/rvxmappen.h"
#include "foundation/errormessage.h"
#include "foundation/systeeminfo.h"
#include "foundation/tavfout.h"
#include "foundation/tavinifile.h"

#include <QFileInfo>

namespace {
std::unique_ptr<TRvxFormDLL>& Wrapper()
{
    static std::unique_ptr<TRvxFormDLL> wrapper;
    return wrapper;
}
}  // namespace

TRvxFormDLL* RvxFormDLL() { return Wrapper().get(); }
// Destroys the wrapper held so far, so a pointer obtained earlier from RvxFormDLL() may not be
// used after this call.
void ZetRvxFormDLL(std::unique_ptr<TRvxFormDLL> wrapper) { Wrapper() = std::move(wrapper); }

bool TRvxModuleLaag::StartRVX()
{
    m_fout.clear();
    try {
        QString fout;
        // Must come first: GetBapiProgDir() below answers from the state that this call fills.
        if (!HaalRVXdirsUitINI(fout)) throw ETavFout(QStringLiteral("Fout bij ophalen opslaggebieden RVX:\r\n") + fout);
        const QString bibliotheek = GetBapiProgDir() + QStringLiteral("RVX2002.dll");
        const QFileInfo info(bibliotheek);
        if (!info.isFile() || !info.isAbsolute())
            throw ETavFout(QStringLiteral("Kan programma-bestand niet vinden:\r\n") + bibliotheek);
        // The module's files are trusted only when no other user can replace them.
        const QFileInfo map(info.absolutePath());
        if ((info.permissions() & QFileDevice::WriteOther) || (map.permissions() & QFileDevice::WriteOther))
            throw ETavFout(QStringLiteral("Programmabestand of map van de communicatiemodule is door anderen te wijzigen:\r\n") +
                           bibliotheek);
        // A successful start makes the next version request read RVX.INI again, since the program
        // folder may have changed.
        m_versieGelezen = false;
        m_gestart = true;
        return true;
    } catch (const std::exception& e) {
        m_gestart = false;
        m_fout = FoutTekst(e);
        ErrorMessage(QStringLiteral("Fout bij opstarten communicatie module.\n\r") + m_fout, TMsgDlgType::mtError, mb::OK,
                     false, 0);
        return false;
    }
}

void TRvxModuleLaag::ToonRVX()
{
    if (RvxDiensten().toonVerzendOverzicht) RvxDiensten().toonVerzendOverzicht();
}

void TRvxModuleLaag::LeesVersie()
{
    if (m_versieGelezen) return;
    // Set before reading, so a missing file is not looked for at every request; version 0 and mode
    // "*" then stand until the next start.
    m_versieGelezen = true;
    m_versie = 0;
    m_modus = QStringLiteral("*");
    const QString naam = GetRvxIniNaam();
    if (!QFileInfo::exists(naam)) return;
    TTavIniFile ini(naam);
    const QString versie = VerwijderVoorloopNegen(ini.ReadString(QStringLiteral("RVX"), QStringLiteral("Versie"), QStringLiteral("0.0")));
    bool ok = false;
    const double getal = versie.toDouble(&ok);
    m_versie = ok ? getal : 0;
    m_modus = ini.ReadString(QStringLiteral("RVX"), QStringLiteral("RvxMode"), QStringLiteral("*"));
}

long double TRvxModuleLaag::GetVersie()
{
    LeesVersie();
    return m_versie;
}

QString TRvxModuleLaag::GetRvxMode()
{
    LeesVersie();
    return m_modus;
}

TRvxDiensten& RvxDiensten()
{
    static TRvxDiensten diensten;
    return diensten;
}
