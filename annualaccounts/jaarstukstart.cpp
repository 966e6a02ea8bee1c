#include "annualaccounts/jaarstukstart.h"

#include "annualaccounts/jaarstukdata.h"
#include "annualaccounts/jaarstukdoostabel.h"
#include "annualaccounts/ondernemingsrecord.h"
#include "annualaccounts/wbstream.h"
#include "returndoc/ondernemingen.h"

void StartJaarstukken()
{
    JaarstukDoostabel();
    TJaarstukDiensten d = JaarstukDiensten();
    d.opslaan = [](TOnderneming& o) {
        TWbStream s(o);
        return s.Opslaan();
    };
    d.inlezen = [](TOnderneming& o) {
        TWbStream s(o);
        return s.Inlezen();
    };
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
    if (id == 0) return false;
    TOndernemingen& lijst = Ondernemingen();
    for (int i = 0; i < lijst.Aantal(); ++i)
        if (lijst.Onderneming(i).Link.Int32(olr::DocumentID) == id) {
            index = i;
            return true;
        }
    return false;
}
