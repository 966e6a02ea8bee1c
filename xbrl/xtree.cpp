/*
 * Holds values in a tree whose nodes own their children, and prunes and orders that tree.
 * RemoveEmpty drops the branches without a value. PrepareKey stores a sort key in the nodes below
 * the one it is called on, and SortByKey orders by those keys, so it has to run second and with
 * the same mode.
 */
#include "xbrl/xtree.h"

#include "xbrl/taxdata.h"

#include "foundation/tavfout.h"

#include <algorithm>

TXTree::TXTree(TXTree* parent, TTaxData* owner, int conceptId, const QString& value, bool vorigJaar)
    : Parent(parent), Owner(owner), ConceptId(static_cast<uint16_t>(conceptId)), Value(value), VorigJaar(vorigJaar)
{
}

TXTree::~TXTree()
{
    // Children first, deepest first, without deep recursion in the destructors.
    while (!Kinderen.empty()) {
        Kinderen.back()->Clear();
        Kinderen.pop_back();
    }
}

TXTree* TXTree::Voeg(std::unique_ptr<TXTree> kind)
{
    // Parent is not set here: a child built without one has level 0, which makes PrepareKey raise
    // its fault in mode 0.
    Kinderen.push_back(std::move(kind));
    return Kinderen.back().get();
}

int TXTree::Level() const
{
    int n = 0;
    for (const TXTree* p = Parent; p; p = p->Parent) ++n;
    return n;
}

bool TXTree::IsEmpty() const
{
    if (!Value.isEmpty()) return false;
    return std::all_of(Kinderen.begin(), Kinderen.end(), [](const auto& k) { return k->IsEmpty(); });
}

void TXTree::RemoveEmpty()
{
    // Runs backwards so that an erase does not shift the indices still to come. IsEmpty looks at
    // the whole branch, so a child without a value stays when something below it has one.
    for (size_t i = Kinderen.size(); i-- > 0;) {
        if (Kinderen[i]->IsEmpty())
            Kinderen.erase(Kinderen.begin() + static_cast<std::ptrdiff_t>(i));
        else
            Kinderen[i]->RemoveEmpty();
    }
}

QString PadKey(const QString& key)
{
    QString k = key;
    while (k.size() < 8) k.prepend(QStringLiteral("  "));
    return k;
}

QString LokaleNaam(const QString& naam)
{
    const qsizetype p = naam.indexOf(QLatin1Char(':'));
    return p < 0 ? naam : naam.mid(p + 1);
}

void TXTree::PrepareKey(int mode)
{
    for (const auto& kind : Kinderen) {
        QString key;
        switch (mode) {
        case 0: {
            const int level = kind->Level();
            if (level == 1)
                key = QString::number(kind->NodeNr);
            else if (level > 1)
                key = LokaleNaam(Owner->ElementNaam(kind->ConceptId));
            else
                throw ETavFout(QStringLiteral("TXTree.PrepareKey: Onbekend situatie."));
            key = PadKey(key);
            break;
        }
        case 1: key = LokaleNaam(Owner->ElementNaam(kind->ConceptId)); break;
        default: key = PadKey(QString::number(kind->NodeNr)); break;
        }
        kind->SortKey = key;
        kind->PrepareKey(mode);
    }
}

void TXTree::SortByKey(int mode)
{
    for (const auto& kind : Kinderen) kind->SortByKey(mode);
    // In mode 0 the root's own children keep their present order; only the levels below are
    // sorted.
    if (mode == 0 && !Parent) return;
    // An ordinal comparison without regard to case: a locale-aware collation
    // would ignore the padding blanks and put short names anywhere.
    std::stable_sort(Kinderen.begin(), Kinderen.end(), [](const auto& a, const auto& b) {
        return QString::compare(a->SortKey, b->SortKey, Qt::CaseInsensitive) < 0;
    });
}
