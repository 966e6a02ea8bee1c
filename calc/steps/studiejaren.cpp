#include "calc/steps/studiejaren.h"

#include "calc/aangiftetabellen.h"
#include "calc/fiscal/aftrekregels.h"
#include "calc/rekenvariabelen.h"
#include "foundation/checkedint.h"

#include <algorithm>

using ib::ChkAdd;

void BerekenStudiejaren()
{
    using namespace studie;
    ib::TRecordBytes& rijen = AangifteTabellen().Studiefinanciering;
    ib::TRecordBytes& studiejaren = AangifteTabellen().Studiekosten;
    for (int p = 0; p <= 1; ++p) {
        Invoer(p, 6734) = 0;
        for (int k = 0; k < Rijen; ++k) {
            const int o = SlotOffset(p, k);
            studiejaren.ZetTekst(o + SlotLabel, 9, QString());
            for (int veld : {SlotJaar, SlotForfait, SlotLening, SlotAftrekbaar}) studiejaren.ZetInt32(o + veld, 0);
        }

        for (int r = 0; r < Rijen; ++r) {
            const int o = RijOffset(p, r);
            TStudieRecord st;
            if (const uint8_t letter = rijen.Byte(o + Niveau)) st.Niveau = QString(QChar::fromLatin1(char(letter)));
            st.Beginjaar = rijen.Int32(o + Beginjaar);
            st.Begindatum = rijen.Tekst(o + Begindatum, 20).left(8);
            st.Einddatum = rijen.Tekst(o + Einddatum, 20).left(8);
            BepaalStudiefinancieringsjaren(st);
            rijen.ZetTekst(o + Label, 5, st.Jaartekst);
            rijen.ZetInt32(o + Bedrag, st.Bedrag);
            rijen.ZetInt32(o + Maanden, st.Maanden);
            rijen.ZetInt32(o + Soort, st.Soort);
            if (st.Soort > 0) Invoer(p, 6734) = st.Soort;
            if (st.Bedrag == 0) continue;

            // The first slot of the same start year, or the first free one.
            for (int k = 0; k < Rijen; ++k) {
                const int s = SlotOffset(p, k);
                const int32_t jaar = studiejaren.Int32(s + SlotJaar);
                if (jaar != 0 && jaar != st.Beginjaar) continue;
                if (jaar == 0) {
                    studiejaren.ZetInt32(s + SlotJaar, st.Beginjaar);
                    studiejaren.ZetTekst(s + SlotLabel, 9,
                                   QString::number(st.Beginjaar) + u'/' + QString::number(st.Beginjaar + 1));
                }
                const int32_t forfait = ChkAdd(studiejaren.Int32(s + SlotForfait), st.Bedrag);
                const int32_t lening = ChkAdd(studiejaren.Int32(s + SlotLening), rijen.Int32(o + Lening));
                studiejaren.ZetInt32(s + SlotForfait, forfait);
                studiejaren.ZetInt32(s + SlotLening, lening);
                studiejaren.ZetInt32(s + SlotAftrekbaar, std::min(forfait, lening));
                break;
            }
        }

        int32_t aftrekbaar = 0, forfaits = 0;
        for (int k = 0; k < Rijen; ++k) {
            aftrekbaar = ChkAdd(aftrekbaar, studiejaren.Int32(SlotOffset(p, k) + SlotAftrekbaar));
            forfaits = ChkAdd(forfaits, studiejaren.Int32(SlotOffset(p, k) + SlotForfait));
        }
        Invoer(p, 6732) = aftrekbaar;
        Invoer(p, 6733) = forfaits;
        Codetotaal(p, 1175) = ChkAdd(aftrekbaar, forfaits);
    }
}
