/*
 * Layers two settings files: the object itself is the local file through its base class, and
 * m_admin holds the all-users file or is null. Reads try the local layer first, writes leave out
 * of it what the all-users layer already says, and name lists are merged from both. Calls
 * qualified with TTavIniFile reach the local layer alone and keep the overrides from calling
 * themselves. The read and write functions report a caught exception and go on with a default,
 * empty or partial result, whereas GetVerzendVerslagDir throws when the main window's services are
 * not there.
 */
#include "foundation/tarvonikini.h"

#include "foundation/errormessage.h"
#include "foundation/hoofdvensterdiensten.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/tavfout.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Fouttekst(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The first spelling met stays, so with "Map" in the local file and "MAP" in the all-users file
// the list shows "Map".
void VoegSamen(QStringList& doel, const QStringList& bron)
{
    for (const QString& s : bron)
        if (!doel.contains(s, Qt::CaseInsensitive))
            doel << s;
}

}  // namespace

// The comma expression makes the settings folder before the base class receives the file name. The
// all-users file is opened only if it exists at this moment; one that appears later is not picked
// up by this object.
TTarvonikINI::TTarvonikINI() : TTavIniFile((QDir().mkpath(GeefInstellingenMap()), LokaleIniNaam()))
{
    const QString admin = AdminIniNaam();
    if (!admin.isEmpty() && QFileInfo(admin).isFile())
        m_admin = std::make_unique<TTavIniFile>(admin);
}

TTarvonikINI::~TTarvonikINI() = default;

QString TTarvonikINI::ReadString(const QString& sectie, const QString& sleutel, const QString& standaard)
{
    try {
        // The empty default makes a missing key recognisable. A key stored with an empty value
        // looks the same, so a local empty value cannot hide an all-users value.
        QString waarde = TTavIniFile::ReadString(sectie, sleutel, QString());
        if (waarde.isEmpty() && m_admin)
            waarde = m_admin->ReadString(sectie, sleutel, QString());
        return waarde.isEmpty() ? standaard : waarde;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("ReadString(") + sectie + QStringLiteral(", ") + sleutel + QStringLiteral(", ") +
                         standaard + QStringLiteral("): ") + kCrLf + Fouttekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
        return standaard;
    }
}

void TTarvonikINI::WriteString(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    try {
        // Removing the local key lets the all-users value show through, so a later change there is
        // followed. With "Ja" for all users, writing "ja" removes the key and reads then give
        // "Ja".
        if (m_admin && m_admin->ReadString(sectie, sleutel, QString()).compare(waarde, Qt::CaseInsensitive) == 0)
            TTavIniFile::DeleteKey(sectie, sleutel);
        else
            TTavIniFile::WriteString(sectie, sleutel, waarde);
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("viRer32 - WriteString()") + kCrLf + QStringLiteral("Kon \"") + waarde +
                    QStringLiteral("\" niet schrijven naar instellingenbestand:") + kCrLf + FileName() + kCrLf +
                    Fouttekst(e));
    }
}

void TTarvonikINI::ReadSection(const QString& sectie, QStringList& lijst)
{
    QStringList samen;
    try {
        QStringList deel;
        TTavIniFile::ReadSection(sectie, deel);
        VoegSamen(samen, deel);
        if (m_admin) {
            m_admin->ReadSection(sectie, deel);
            VoegSamen(samen, deel);
        }
        samen.sort(Qt::CaseInsensitive);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("ReadSection(") + sectie + QStringLiteral("): ") + kCrLf + Fouttekst(e),
                     TMsgDlgType::mtError, mb::OK, false, 0);
    }
    // Also reached after a failure: the caller's old content is replaced by whatever was merged
    // until then, which may be unsorted.
    lijst = samen;
}

void TTarvonikINI::ReadSections(QStringList& lijst)
{
    QStringList samen;
    try {
        QStringList deel;
        TTavIniFile::ReadSections(deel);
        VoegSamen(samen, deel);
        if (m_admin) {
            m_admin->ReadSections(deel);
            VoegSamen(samen, deel);
        }
        samen.sort(Qt::CaseInsensitive);
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("ReadSections: ") + kCrLf + Fouttekst(e), TMsgDlgType::mtError, mb::OK, false, 0);
    }
    lijst = samen;
}

// The leading :: selects the free function; without it the method would call itself.
QString TTarvonikINI::NetwerkIniNaam() const { return ::NetwerkIniNaam(); }

void TTarvonikINI::ZetNetwerkIniNaam(const QString& naam) { SetTarvonikNetwerkIniNaam(naam); }

QString ReadDirectory(TTarvonikINI& ini, const QString& sectie, const QString& sleutel)
{
    try {
        // Usability is judged per layer: a local folder that the check turns into an empty text
        // falls through to the all-users folder. The override of ReadString would hide which layer
        // the value came from.
        QString map = GeldigeMapMetBackslash(ini.TTavIniFile::ReadString(sectie, sleutel, QString()));
        if (map.isEmpty() && ini.AdminIni())
            map = GeldigeMapMetBackslash(ini.AdminIni()->ReadString(sectie, sleutel, QString()));
        return map;
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ReadDirectory: ") + Fouttekst(e));
        return {};
    }
}

void WriteDirectory(TTarvonikINI& ini, const QString& sectie, const QString& sleutel, const QString& map)
{
    try {
        // Compares as paths with ZelfdePad, not as plain text as WriteString does.
        if (map.trimmed().isEmpty() ||
            (ini.AdminIni() && ZelfdePad(map, ini.AdminIni()->ReadString(sectie, sleutel, QString()))))
            ini.TTavIniFile::DeleteKey(sectie, sleutel);
        else
            ini.TTavIniFile::WriteString(sectie, sleutel, NaarUNCPad(map));
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("viRer32 - WriteDirectory()") + kCrLf +
                    QStringLiteral("Kon opslaggebied niet schrijven naar instellingenbestand:") + kCrLf +
                    ini.FileName() + kCrLf + map + kCrLf + Fouttekst(e));
    }
}

bool ZetInIniAdmin(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    // Starts as null because GeefIniBestand may throw, and the release below runs on every path
    // through the catch.
    TTarvonikINI* ini = nullptr;
    bool gelukt = false;
    try {
        ini = GeefIniBestand();
        // Writes straight into the all-users layer, so a local value for the same key still wins
        // when read. A missing or unwritable file gives false without a message.
        if (ini->AdminIni() && KanSchrijvenInIni(ini->AdminIni()->FileName())) {
            ini->AdminIni()->WriteString(sectie, sleutel, waarde);
            gelukt = true;
        }
    } catch (const std::exception& e) {
        FoutMelding(QStringLiteral("Fout in ZetInIniAdmin: ") + kCrLf + Fouttekst(e));
    }
    VrijIniBestand(ini);
    return gelukt;
}

TIniInformatie GeefIniInformatie(const TTarvonikINI& ini)
{
    TIniInformatie info;
    if (ini.AdminIni())
        info.adminIni = ini.AdminIni()->FileName();
    return info;
}

QString GetVerzendVerslagDir()
{
    if (!HoofdFormAanwezig() || !HoofdFormDiensten().leesMap)
        throw ETavFout(QStringLiteral("GetVerzendVerslagDir: TavHoofdform is NIL"));
    // Stays empty when there is no settings object; the folder reader is then called with an empty
    // section.
    QString sectie;
    if (HoofdFormDiensten().iniBestand)
        if (TTarvonikINI* ini = HoofdFormDiensten().iniBestand())
            sectie = ini->Constanten.ProgrammaSectie;
    return HoofdFormDiensten().leesMap(sectie, QStringLiteral("Dir_Verzendverslag"), QString());
}
