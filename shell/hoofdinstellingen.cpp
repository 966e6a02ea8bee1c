/*
 * Reads and writes settings in two layers: a central file that may be absent, and the local file.
 * The text functions decide which layer counts, and the number and boolean functions go through
 * them, so they follow the same rule; LeesMap applies its own variant for folders.
 * CreateIniBestanden or ZetIniBestand must run first, because reaching the local file without it
 * throws.
 */
#include "shell/hoofdinstellingen.h"

#include "foundation/errormessage.h"
#include "foundation/inilocaties.h"
#include "foundation/mappen.h"
#include "foundation/paden.h"
#include "foundation/tarvonikini.h"
#include "foundation/tavfout.h"

#include <QDir>
#include <QFileInfo>

THoofdInstellingen::THoofdInstellingen() = default;
THoofdInstellingen::~THoofdInstellingen() = default;

QString StandaardCentraalBestand()
{
    return MetSlash(GeefSpecialeMap(csidl::LokaleAppData)) + QStringLiteral("Tarvonik/Instellingen/TarvonikNetwerk.ini");
}

void THoofdInstellingen::CreateIniBestanden(const QString& programmaSectie)
{
    m_ini = std::make_unique<TTarvonikINI>();
    m_ini->Constanten.ProgrammaSectie = programmaSectie;
    const QString naam = NetwerkIniNaam();
    // A recorded name whose file is missing leaves the central layer off; the standard place is
    // tried only when no name is recorded.
    if (!naam.isEmpty() && QFileInfo::exists(naam)) {
        MaakNetwerkIni(naam);
    } else if (naam.isEmpty() && QFileInfo::exists(StandaardCentraalBestand())) {
        // The office put its file in place before the first start: it is
        // taken up before the database is connected, since it may name the
        // office's server.
        MaakNetwerkIni(StandaardCentraalBestand());
    }
}

void THoofdInstellingen::MaakNetwerkIni(const QString& bestandsnaam)
{
    // Both are reset first, so an early return or a failure leaves no old file in use.
    NetwerkIniSchrijfbaar = false;
    m_netwerk.reset();
    if (bestandsnaam.isEmpty() || !QFileInfo::exists(bestandsnaam)) return;
    try {
        SetTarvonikNetwerkIniNaam(bestandsnaam);
        const bool schrijfbaar = KanSchrijvenInIni(bestandsnaam);
        m_netwerk = std::make_unique<TTavIniFile>(bestandsnaam);
        // Set only after the file has opened, so true implies that m_netwerk exists.
        NetwerkIniSchrijfbaar = schrijfbaar;
    } catch (const std::exception& e) {
        // The program goes on with the local settings only.
        m_netwerk.reset();
        NetwerkIniSchrijfbaar = false;
        ErrorMessage(QStringLiteral("Fout bij creëren TarvonikNetwerk.ini:\r\n") + QString::fromUtf8(e.what()),
                     TMsgDlgType::mtWarning, mb::OK, false, 0);
    }
}

void THoofdInstellingen::ZetIniBestand(std::unique_ptr<TTarvonikINI> ini) { m_ini = std::move(ini); }

TTarvonikINI& THoofdInstellingen::GetIniBestand() const
{
    if (!m_ini) throw ETavFout(QStringLiteral("Inibestand nog niet gecreeerd"));
    return *m_ini;
}

QString THoofdInstellingen::LeesIniTekst(const QString& sectie, const QString& sleutel, const QString& standaard) const
{
    if (m_netwerk) {
        // An empty central value counts as not set, and the local file is asked.
        const QString centraal = m_netwerk->ReadString(sectie, sleutel, QString());
        if (!centraal.isEmpty()) return centraal;
    }
    return GetIniBestand().ReadString(sectie, sleutel, standaard);
}

void THoofdInstellingen::SchrijfIniTekst(const QString& sectie, const QString& sleutel, const QString& waarde)
{
    if (m_netwerk) {
        if (NetwerkIniSchrijfbaar) {
            m_netwerk->WriteString(sectie, sleutel, waarde);
            // The local copy keeps the value available when the central file is absent later.
            GetIniBestand().WriteString(sectie, sleutel, waarde);
            return;
        }
        if (m_netwerk->ValueExists(sectie, sleutel)) return;  // the central value stays in force
    }
    GetIniBestand().WriteString(sectie, sleutel, waarde);
}

void THoofdInstellingen::VerwijderIniWaarde(const QString& sectie, const QString& sleutel)
{
    if (m_netwerk) {
        if (NetwerkIniSchrijfbaar) {
            m_netwerk->DeleteKey(sectie, sleutel);
            GetIniBestand().DeleteKey(sectie, sleutel);
            return;
        }
        // A read-only central value would still win, so the local one is left alone too.
        if (m_netwerk->ValueExists(sectie, sleutel)) return;
    }
    GetIniBestand().DeleteKey(sectie, sleutel);
}

QString THoofdInstellingen::LeesMap(const QString& sectie, const QString& sleutel, const QString& standaard) const
{
    if (m_netwerk) {
        const QString centraal = PosixPad(m_netwerk->ReadString(sectie, sleutel, QString()));
        // A central folder that does not exist on this machine is passed over in favour of the
        // local setting.
        if (!centraal.isEmpty() && QFileInfo(centraal).isDir()) return MetSlash(centraal);
    }
    const QString map = ReadDirectory(GetIniBestand(), sectie, sleutel);
    return map.isEmpty() ? standaard : map;
}

void THoofdInstellingen::SchrijfIniMap(const QString& sectie, const QString& sleutel, const QString& map)
{
    SchrijfIniTekst(sectie, sleutel, NaarUNCPad(map));
}

int THoofdInstellingen::LeesIniGetal(const QString& sectie, const QString& sleutel, int standaard) const
{
    bool ok = false;
    // Text that is not a whole number gives the default: " 12 " reads as 12, "abc" or an empty
    // value as standaard.
    const int waarde = LeesIniTekst(sectie, sleutel, QString::number(standaard)).trimmed().toInt(&ok);
    return ok ? waarde : standaard;
}

bool THoofdInstellingen::LeesIniBoolean(const QString& sectie, const QString& sleutel, bool standaard) const
{
    // Only 1 is true: a stored 2 gives false, while the text "true" is no number and gives the
    // default.
    return LeesIniGetal(sectie, sleutel, standaard ? 1 : 0) == 1;
}

void THoofdInstellingen::SchrijfIniGetal(const QString& sectie, const QString& sleutel, int waarde)
{
    SchrijfIniTekst(sectie, sleutel, QString::number(waarde));
}

void THoofdInstellingen::SchrijfIniBoolean(const QString& sectie, const QString& sleutel, bool waarde)
{
    SchrijfIniGetal(sectie, sleutel, waarde ? 1 : 0);
}
