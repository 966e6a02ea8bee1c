#pragma once

// The element names of the numbered items in the migration XML. Seven tables
// map an item number to the name the cloud product reads: every item first
// has a generic name (a prefix and the number in five digits, "xbedrag06005"),
// and the items with a fixed name carry that name instead. The fixed names of
// the calculation inputs and of the person fields and answers are the
// program's own names of those items (calc/invoernummers.h,
// returndoc/persoonveldnamen.h); world income and the annual-accounts texts
// and VAT check lines have their names here.
//
// The tables are built once, on first use, and only read afterwards.

#include <QString>

enum class TMigratieTabel {
    Bedrag,     // calculation inputs 6001-6800 ("xbedrag")
    Omsch,      // person-record texts 10001-10200 ("xomsch")
    Antw,       // return answers 11001-11050 ("xantw")
    Regs,       // person flags 12001-12125 ("xregs")
    WereldInk,  // world income 101-170 ("xWereldInk")
    WbOmsch,    // annual-accounts texts 16001-16060 ("xwbOmsch")
    WbBtw,      // VAT check lines 501-560 ("xwbBtw")
};

struct TMigratieTabelBereik {
    int eerste;
    int laatste;
};
TMigratieTabelBereik MigratieTabelBereik(TMigratieTabel tabel);

// The element name of an item. A number outside the table raises a range
// error: the writers only ask for numbers of their own table.
const QString& MigratieTag(TMigratieTabel tabel, int nummer);

inline const QString& BedragTag(int nummer) { return MigratieTag(TMigratieTabel::Bedrag, nummer); }
inline const QString& OmschTag(int nummer) { return MigratieTag(TMigratieTabel::Omsch, nummer); }
inline const QString& AntwTag(int nummer) { return MigratieTag(TMigratieTabel::Antw, nummer); }
inline const QString& RegsTag(int nummer) { return MigratieTag(TMigratieTabel::Regs, nummer); }
inline const QString& WereldInkTag(int nummer) { return MigratieTag(TMigratieTabel::WereldInk, nummer); }
inline const QString& WbOmschTag(int nummer) { return MigratieTag(TMigratieTabel::WbOmsch, nummer); }
inline const QString& WbBtwTag(int nummer) { return MigratieTag(TMigratieTabel::WbBtw, nummer); }

// The person elements: "Aang" for the declarant (0), "Echt" for the partner (1).
QString MigratiePersoonTag(int persoon);
