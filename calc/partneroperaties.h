#pragma once

// Operations across every per-person structure of the open return at once:
// exchanging declarant and partner, removing the partner, joining another
// return as the partner's (the joiner keeps the declarant's part while the
// other return is loaded), and, during the conversion of last year's return,
// dropping a person who died before the tax year. They touch the person
// records and cards of the return model and the calculation's store, inputs
// and side tables alike, so they live with the calculation.

#include "returndoc/ondernemingen.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

void WisselAangeverPartner(bool herberekenen);
void VerwijderPartner(bool herberekenen);

// True when the person's date of death (field 10020) has 8 characters and
// lies before 1 January 2021.
bool OverledenVoor2021(int persoon);
// Raises ETavFout "<name> is overleden op <date>" when the declarant died
// before the year and there is no partner client to take his place.
void VerwerkOverlijdenBijConversie();

// Which person of the return a client is: BepaalAangOfEcht of the return
// model (returndoc/klantherkenning.h).

// The declarant's part of the open return, kept while another return is
// loaded: BewaarAangifte copies it into the joiner, HerstelAangifte copies it
// back over the open return and adds the saved cards and enterprises.
class TJoinAangifte {
public:
    TJoinAangifte();
    ~TJoinAangifte();
    void BewaarAangifte();
    void HerstelAangifte();

private:
    struct TKopie;
    std::unique_ptr<TKopie> m_kopie;
};
