/*
 * Connects the enterprise list to the storage of annual accounts and links an existing document to
 * the return. StartJaarstukken registers functions that each build a short-lived TWbStream around
 * the enterprise they are given. KoppelJaarstuk makes an enterprise current before opening and
 * loading, and undoes its choice when any step fails.
 */
#include "annualaccounts/jaarstukstart.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "returndoc/ondernemingen.h"

void StartJaarstukken()
{
    JaarstukDoostabel();
    // Starts from the services already registered, so those not assigned below keep their present
    // function.
    TJaarstukDiensten d = JaarstukDiensten();
    d.opslaan = [](TOnderneming& o) {
        TWbStream s(o);
        return s.Opslaan();
    };
    d.inlezen = [](TOnderneming& o) {
        TWbStream s(o);
        return s.Inlezen();
    };
    d.zetVolgnummer = [](TOnderneming& o, int volgnummer) { TWbStream(o).ZetVolgnummer(volgnummer); };
    d.leegGegevens = [] {
        LeegJaarstukGegevens();
        LeegJaarstukKaarten();
        LeegJaarstukInvesteringen();
    };
    RegistreerJaarstukDiensten(std::move(d));
}

bool ZoekOndernemingBijRecord(const ib::TRecordBytes& link, int& index)
{
    index = -1;
    const int32_t id = link.Int32(olr::DocumentID);
    // Id 0 stands for no document; without this test it would match the first enterprise that has
    // none either.
    if (id == 0) return false;
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i)
        if (lijst.Onderneming(i).Link.Int32(olr::DocumentID) == id) {
            index = i;
            return true;
        }
    return false;
}

int KoppelJaarstuk(const ib::TRecordBytes& link)
{
    TOndernemingen& lijst = Ondernemingen();
    const int vorige = lijst.HuidigeIndex();
    int index = -1;
    const bool hergebruikt = lijst.KiesLegeOnderneming();
    if (hergebruikt) {
        index = lijst.HuidigeIndex();
        lijst.HuidigeOnderneming().Link.ZetBytes(link.Bytes());
    } else {
        index = lijst.VoegToe(link);
        // Nothing has been opened yet at this point, so removing the new entry is all there is to
        // undo.
        if (!lijst.WisselOnderneming(index)) {
            lijst.Verwijder(index);
            return 0;
        }
    }
    TOnderneming& o = lijst.HuidigeOnderneming();
    OpenJaarstuk(o);
    // OpenJaarstuk's outcome is read from the enterprise itself; loading is tried only when it now
    // has annual accounts.
    if (HeeftJaarstuk(o)) {
        TWbStream stream(o);
        if (stream.Inlezen()) return 1;
    }
    if (hergebruikt) {
        LeegOndernemingsrecord(o.Link);
        o.KoppelStatus = ond::KoppelingGeen;
        // It is empty again: nothing of the document that failed stays with it.
        o.JaarstukStream.clear();
        o.OnleesbareInhoud = false;
    } else {
        lijst.Verwijder(index);
    }
    // The areas hold the failed enterprise: nothing may be saved from them.
    lijst.ZetHuidigeIndex(-1);
    // vorige can be negative when no enterprise was current; then none is made current again.
    if (vorige >= 0 && vorige < lijst.Aantal()) lijst.WisselOnderneming(vorige);
    return 0;
}
