#pragma once

// Handing one finished send (the XBRL send file of one person, its send
// report and its send record) to the communication module. In database mode
// the record and both files go into the client database, where the module
// picks them up; in classic mode the files go into the module's folders and
// a send-status record into its waiting list, or, for a send that waits for
// the client's approval, the per-send approval file is written.

#include "database/verzendstatusrec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TTavDataModule;

// The send record: one TavVerzendInfo row.
using TTavVerzendInfoRec = ::TVerzendStatusRec;

// What placing reads of the main form: the open database document a send
// joins as a sub-document (0 when none).
struct TPlaatsDiensten {
    std::function<qint64()> huidigDatabaseDocument;
};
TPlaatsDiensten& PlaatsDiensten();

// Only "A".."Z", "a".."z", "0".."9", "-" and "_"; an empty id passes.
bool BerichtIDGeldig(const QString& id);

// True when the send was handed over; `uit` may hold a remark even then.
// Never raises.
bool PlaatsInRVX(TTavDataModule& dm, const TTavVerzendInfoRec& rec, const QStringList& verzendbestand,
                 const QByteArray& verslag, QString& uit);
// The pre-filled-return request: the letter serves as the report.
bool PlaatsViaVerzoekInRVX(TTavDataModule& dm, const TTavVerzendInfoRec& rec, const QStringList& verzoekXML,
                           const QStringList& verzoekBrief, QString& uit);
// The record and both files in one transaction; raises on failure.
void SaveVerzending(TTavDataModule& dm, TTavVerzendInfoRec& rec, const QStringList& verzendbestand,
                    const QByteArray& verslag);
// Marks earlier unsent runs of the same return deleted.
void VerwijderVorigeNietVerzonden(TTavDataModule& dm, const TTavVerzendInfoRec& rec);
