/*
 * Decides step by step whether a user may see the documents of a send record's return, with the
 * broadest rights first and the lookup of the return row last. Each step either settles the answer
 * or leaves it to the next, so their order is part of the rule.
 */
#include "database/aangifterechten.h"

#include "database/aangifteinfostatus.h"
#include "database/beheerderrechten.h"
#include "database/klantenlijst.h"
#include "database/modulestaat.h"
#include "database/rechten.h"
#include "database/tavdataset.h"
#include "database/verzendstatusrec.h"
#include "foundation/errormessage.h"
#include "foundation/tavfout.h"

bool HeeftRechtOpAangifte(TTavDataModule& dm, qint64 gebruikerID, const TVerzendStatusRec& rec)
{
    if (!IsBeveiligdeDatabase(dm) || IsBeheerderLogin(dm))
        return true;
    try {
        if (!HeeftRechtOpDocumentgroep(dm, rec.Blobtabel))
            return false;
        if (IsLidRolLijstop(dm) || rec.KlantID == 0)
            return true;
        const auto gebruiker = static_cast<qint32>(gebruikerID != 0 ? gebruikerID : ModuleStaat(dm).HuidigeGebruiker.ID);
        // Settled before the return is looked up, so its document right plays no part for period
        // 99.
        if (rec.Periode == 99)
            return IsLidRolDorop(dm) || KlantInLijstGebruiker(dm, rec.KlantID, gebruiker);
        TTavAdoQuery aangifte(cursorsoort::Vooruit);
        if (SelectAangifteInfoVanStatusRec(dm, aangifte, rec)) {
            const qint64 document = aangifte.Waarde(QStringLiteral("DocumentID")).toLongLong();
            if (document != 0 && !RechtOpDocument(dm, gebruiker, document))
                return false;
        }
        // Also reached when no return row or document exists; then the auto-filter alone decides.
        return !ModuleStaat(dm).AutoFilterTabel || KlantInLijstGebruiker(dm, rec.KlantID, gebruiker);
    } catch (const std::exception& e) {
        const auto* fout = dynamic_cast<const ETavFout*>(&e);
        FoutMelding(QStringLiteral("Fout bij bepalen rechten op documenten:\r\n") +
                    (fout ? fout->Melding() : QString::fromUtf8(e.what())));
        return false;
    }
}
