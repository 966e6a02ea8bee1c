#pragma once

// The rules of the module's storage-areas window without the window: how a
// folder of a row is checked and shown, how the standard sub-folders follow
// the data folder, which rows the user may change, and the checks before the
// folders are stored. The window (bapiopslaggebiedendialog.h) shows the rows
// and calls these rules.

#include "controls/labelopmaak.h"

#include <QString>

#include <array>

// The six folders, in the order the window lists them.
enum TBapiRij { rijData = 0, rijUit, rijIn, rijProg, rijWeb, rijVerslag, kBapiRijen };

// The settings key of a row in section "Bapi".
QString BapiRijSleutel(int rij);

// One row as shown: the folder (with a trailing "/", empty when unusable),
// the label text and its look.
struct TBapiMapWeergave {
    QString Waarde;
    QString Label;
    TLabelOpmaak Opmaak = loInfo;
};
// An empty value gives an empty row; a folder that cannot be a storage area
// gives its reason in the attention look; an error its message in the alarm
// look.
TBapiMapWeergave BapiMapWeergave(const QString& waarde);

// The root of a file system (a mount point) may not hold the module's
// exchange folders.
bool IsRootMap(const QString& map);

// Standard places under the data folder.
QString StandaardUitMap(const QString& dataMap);
QString StandaardInMap(const QString& dataMap);
QString StandaardVerslagMap(const QString& dataMap);

class TBapiOpslaggebieden {
public:
    std::array<TBapiMapWeergave, kBapiRijen> Rijen;
    bool ApartUit = false;  // cbxUitDir
    bool ApartWeb = false;  // cbxWebDir

    const QString& Map(int rij) const { return Rijen[static_cast<size_t>(rij)].Waarde; }
    void ZetMap(int rij, const QString& waarde);
    void Wis();
    // The data folder: the send, received and report folders that sat at their
    // standard places under the old data folder move to those under the new
    // one; empty ones are filled; folders set elsewhere stay.
    void ZetRvxMap(const QString& map);
    // The send folder; the web-service folder follows while it is not separate.
    void ZetUitMap(const QString& map);

    // The message that stops OK, or empty: a required folder missing.
    QString ControleerVoorOk(bool startRvx, bool classic) const;
    // The message that refuses a folder chosen for a row, or empty; the
    // program file is looked for under `programmaNaam`.
    static QString KeurGekozenMap(int rij, const QString& map, const QString& programmaNaam);
};
