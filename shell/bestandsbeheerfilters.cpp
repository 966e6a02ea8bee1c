#include "shell/bestandsbeheerfilters.h"

#include "foundation/codetabellen.h"

void ZetSelectMedium(TSelectAangifteRec& rec, int index)
{
    if (index <= 0 || index >= VerzendwijzeNamen().size()) {
        rec.Medium.clear();
        rec.MediumGezet = false;
        return;
    }
    rec.Medium = VerzendwijzeLetter(index);
    rec.MediumGezet = true;
}
