#pragma once

// The rows of the enterprise list of the annual-accounts screen: per
// enterprise its caption by state and the capital shares and share
// percentage of declarant and partner; with two or more enterprises a
// separator row and a totals row with the business capital of each person
// at the end and the start of the year.

#include <QStringList>

#include <vector>

// Each row has seven texts: the caption, then the declarant's end, start
// and percentage, then the partner's.
std::vector<QStringList> OndernemingenLijstRijen(bool partner);

// The question before releasing the claim or lock of the current
// enterprise's annual accounts (states 2, 3 and 4); empty for other states.
QString OntgrendelVraag(int status, const QString& houder);
