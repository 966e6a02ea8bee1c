#pragma once

// The layered settings object: reads through the local, the all-users (and,
// where it exists, the legacy) settings file and writes only the local one.
// The legacy file of the Windows folder does not exist here: LegacyIni() is
// always nullptr, and the read order is local, all-users.

#include "foundation/tavinifile.h"

#include <memory>

class TTarvonikINI : public TTavIniFile {
public:
    // Creates the settings folder when missing and opens the local file and,
    // when it exists, the all-users file.
    TTarvonikINI();
    ~TTarvonikINI() override;

    // The first non-empty value of local, all-users; otherwise the default.
    QString ReadString(const QString& sectie, const QString& sleutel, const QString& standaard) override;
    // Into the local file; a value equal (without regard to case) to the
    // all-users value removes the local key instead.
    void WriteString(const QString& sectie, const QString& sleutel, const QString& waarde) override;
    // Merged over the files, sorted, each name once (compared without case).
    void ReadSection(const QString& sectie, QStringList& lijst) override;
    void ReadSections(QStringList& lijst) override;

    TTavIniFile* AdminIni() const { return m_admin.get(); }
    TTavIniFile* LegacyIni() const { return nullptr; }

    QString NetwerkIniNaam() const;
    void ZetNetwerkIniNaam(const QString& naam);

private:
    std::unique_ptr<TTavIniFile> m_admin;
};

// Folder settings: the first usable folder of local, all-users, with "/".
QString ReadDirectory(TTarvonikINI& ini, const QString& sectie, const QString& sleutel);
// Writes the folder in stored form into the local file; an empty folder, or
// the all-users folder, removes the local key.
void WriteDirectory(TTarvonikINI& ini, const QString& sectie, const QString& sleutel, const QString& map);

// Writes one value into the all-users file when it exists and can be written.
bool ZetInIniAdmin(const QString& sectie, const QString& sleutel, const QString& waarde);

struct TIniInformatie {
    QString legacyIni;     // always empty here
    QString adminIni;      // the all-users file when the object has it
    bool legacyBekend = false;
};
TIniInformatie GeefIniInformatie(const TTarvonikINI& ini);

// The folder for send reports (key "Dir_Verzendverslag" of the program's own
// section, through the main window's folder reader).
QString GetVerzendVerslagDir();
