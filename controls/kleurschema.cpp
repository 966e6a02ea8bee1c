#include "controls/kleurschema.h"

TKleurSchema& KleurSchema()
{
    static TKleurSchema schema;
    return schema;
}

void HerstelKleurSchema() { KleurSchema() = TKleurSchema(); }
