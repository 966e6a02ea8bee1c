#pragma once

// The main window's settings: the layered settings object and the central
// network settings file. A key that the central file holds is read from
// there and never overridden locally; without the central-writable flag it
// is not changed at all.

#include <QString>

#include <memory>

class TTarvonikINI;
class TTavIniFile;

// Where the first start offers to make the central network settings file:
// "TarvonikNetwerk.ini" in the settings folder of the user's local data.
QString StandaardCentraalBestand();

class THoofdInstellingen {
public:
    THoofdInstellingen();
    ~THoofdInstellingen();

    // Creates the settings object (section name of the program) and opens
    // the central network settings file when one is named and exists; when
    // none is named, the one in the user's settings folder
    // (StandaardCentraalBestand) when it exists.
    void CreateIniBestanden(const QString& programmaSectie);
    // Opens the given file as the central network settings file; the
    // central-writable flag follows whether this user can write it.
    void MaakNetwerkIni(const QString& bestandsnaam);
    void ZetIniBestand(std::unique_ptr<TTarvonikINI> ini);

    // Raises "Inibestand nog niet gecreeerd" before CreateIniBestanden.
    TTarvonikINI& GetIniBestand() const;
    TTarvonikINI* Inibestand() const { return m_ini.get(); }
    TTavIniFile* NetwerkIni() const { return m_netwerk.get(); }
    bool NetwerkIniSchrijfbaar = false;
    // Constants of the settings object: the program's version text (at most
    // 20 characters) and a number the main window sets to 100.
    QString pc_Versienummer;
    int Constante = 0;

    QString LeesIniTekst(const QString& sectie, const QString& sleutel, const QString& standaard) const;
    void SchrijfIniTekst(const QString& sectie, const QString& sleutel, const QString& waarde);
    void VerwijderIniWaarde(const QString& sectie, const QString& sleutel);
    QString LeesMap(const QString& sectie, const QString& sleutel, const QString& standaard) const;
    void SchrijfIniMap(const QString& sectie, const QString& sleutel, const QString& map);
    int LeesIniGetal(const QString& sectie, const QString& sleutel, int standaard) const;
    bool LeesIniBoolean(const QString& sectie, const QString& sleutel, bool standaard) const;
    void SchrijfIniGetal(const QString& sectie, const QString& sleutel, int waarde);
    void SchrijfIniBoolean(const QString& sectie, const QString& sleutel, bool waarde);

private:
    std::unique_ptr<TTarvonikINI> m_ini;
    std::unique_ptr<TTavIniFile> m_netwerk;
};
