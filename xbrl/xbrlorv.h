#pragma once

// TXbrl_Orv: the instance of one person of the open return, as the send file
// and the duplicate-tuple check need it. MaakAangifte creates the builder,
// fills the parameters (the person's and, when the partner's data is part of
// the return, the partner's fiscal number; the tax year 2021), adds the part
// writers in their fixed order, runs the build and keeps the document text:
//
//   the declarant's ten parts      always
//   the partner's eight parts      when the partner's data is part of the return
//   one company part per enterprise with annual accounts of the person (or of
//                                  both), when the person files profit data
//
// The return is read as it stands; the callers see to a current calculation.

#include "xbrl/xbrlmeldingen.h"

#include <QString>

#include <memory>

class TICompDJ;
class TOrvXBuilder;

class TXbrl_Orv {
public:
    // Builds the instance of `persoon` (0 or 1) into XbrlTekst; true when the
    // text is not empty. The builder's messages with their kinds are appended
    // to `meldingen` when given, also when the build fails or raises; any
    // exception of the build passes on after that.
    bool MaakAangifte(int persoon, TXbrlMeldingen* meldingen = nullptr);

    // The instance document: the builder's lines joined by CR LF, trimmed;
    // empty when the last build failed.
    QString XbrlTekst;

    // The company step of MaakAangifte: adds the company parts of the
    // person's enterprises with annual accounts and gives each its
    // enterprise's financial year. Raises "Jaarstukken <name> niet correct"
    // when a part is refused or its enterprise cannot be made current.
    void VoegOndernemingsdelenToe(TOrvXBuilder& builder, int persoon);

private:
    // Hands one company part to the builder with company serial `volgnummer`.
    static bool VoegOndernemingsdeelToe(TOrvXBuilder& builder, int volgnummer, std::unique_ptr<TICompDJ> deel);
};
