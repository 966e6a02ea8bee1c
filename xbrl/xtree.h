#pragma once

// The fact tree of one part of an XBRL instance. The root holds the part's
// top-level facts and tuples; a tuple node holds its members. Each node knows
// its concept id, its value text, the context chosen when it was made and a
// number from the builder's node counter, which gives the creation order over
// all parts. Before writing, the tree is pruned of nodes without a value,
// given sort keys and ordered.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TTaxData;
class TXContext;

class TXTree {
public:
    TXTree(TXTree* parent, TTaxData* owner, int conceptId, const QString& value, bool vorigJaar);
    ~TXTree();
    TXTree(const TXTree&) = delete;
    TXTree& operator=(const TXTree&) = delete;

    TXTree* Parent = nullptr;
    TTaxData* Owner = nullptr;
    uint16_t ConceptId = 0;        // 0 for the root
    QString Value;                 // the fact's value; for a tuple the data given to Push
    int32_t NodeNr = 0;
    bool VorigJaar = false;
    TXContext* Context = nullptr;  // chosen when the node was made
    QString SortKey;
    QString OriginalCurrency;      // original-currency code in force when the fact was made

    std::vector<std::unique_ptr<TXTree>> Kinderen;

    int Count() const { return static_cast<int>(Kinderen.size()); }
    TXTree* Kind(int i) const { return Kinderen[static_cast<size_t>(i)].get(); }
    TXTree* Voeg(std::unique_ptr<TXTree> kind);

    // 0 for the root, 1 for its children, and so on.
    int Level() const;
    // No value here and none anywhere below.
    bool IsEmpty() const;
    // Releases every empty child with its subtree, last child first; the
    // node itself stays.
    void RemoveEmpty();
    // Gives every node below a sort key by the order mode: mode 0 the node
    // number for a top-level node and the local element name deeper down, both
    // padded; mode 1 the local element name; mode 2 the padded node number.
    void PrepareKey(int mode);
    // Orders the children of every node below by key without regard to case,
    // keeping the order of equal keys; in mode 0 the top level keeps its
    // creation order.
    void SortByKey(int mode);
    void Clear() { Kinderen.clear(); }
};

// Two blanks prefixed at a time until the key has at least 8 characters.
QString PadKey(const QString& key);
// The part of a qualified element name after the first ":".
QString LokaleNaam(const QString& naam);
