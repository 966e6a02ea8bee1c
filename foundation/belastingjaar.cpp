/*
 * Holds one process-wide set of year values, all derived from the edition's tax year. Readers get
 * a constant reference to that single object, so a reference obtained earlier also sees a later
 * initialisation or reset.
 */
#include "foundation/belastingjaar.h"

namespace {

TBelastingjaar& Instantie()
{
    static TBelastingjaar jaar;
    return jaar;
}

// Padded to two digits, so 2005 gives "05".
QString Kort(int jaar) { return QString::number(jaar % 100).rightJustified(2, u'0'); }

}  // namespace

const TBelastingjaar& Belastingjaar() { return Instantie(); }

void InitBelastingjaar(QChar bestandsLetter)
{
    TBelastingjaar& j = Instantie();
    j.Jaar = EditieBelastingjaar;
    j.JaarTekst = QString::number(j.Jaar);
    j.JaarKort = Kort(j.Jaar);
    j.ProgrammaJaar = j.Jaar + 1;
    j.ProgrammaJaarTekst = QString::number(j.ProgrammaJaar);
    j.ProgrammaJaarKort = Kort(j.ProgrammaJaar);
    j.VolgendProgrammaJaarTekst = QString::number(j.ProgrammaJaar + 1);
    j.VorigJaar = j.Jaar - 1;
    j.VorigJaarTekst = QString::number(j.VorigJaar);
    j.VorigJaarKort = Kort(j.VorigJaar);
    j.BestandsLetter = bestandsLetter;
}

void ResetBelastingjaar() { Instantie() = TBelastingjaar(); }
