/*
 * Links controls on a form to variables and carries values both ways. The Koppel functions fill
 * the active binding list with one entry for each control or grid cell, and the entry's item
 * number is how a control later refers to its binding. ToonAlleVariabelen pushes the variables to
 * the controls; VerwerkWijziging takes a changed control's value back, stores it if it differs and
 * notifies the active form. Both directions share the state in BindingStatus, where BindingenTonen
 * keeps a display run from being taken for user input. Bindings must be made after the active list
 * is set, since without a list they throw.
 */
#include "foundation/varbinding.h"

#include "foundation/recordextended.h"

#include "foundation/errormessage.h"
#include "foundation/getallen.h"
#include "foundation/tavberichten.h"
#include "foundation/tavfout.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>

namespace {

// Item numbers from here on belong to no binding of the list.
constexpr int EersteVrijeItem = 25000;

// Making a binding without a list is an error and throws, whereas showing variables or handling a
// change without a list quietly does nothing.
TVarList& ActieveLijst()
{
    TVarList* lijst = GlobaleVarList();
    if (!lijst) throw ETavFout(QStringLiteral("Koppel: er is geen actieve bindingslijst"));
    return *lijst;
}

// Fills the next entry of the active list. Entries are reused after Herstart, so the fields are
// written again here, including the zero column and row that KoppelGrid replaces afterwards.
TTransClass& Koppel(TBindbaarControl* control, TvalType type, TVariabele var, bool geefItemNr)
{
    TVarList& lijst = ActieveLijst();
    // Read before NieuweKoppeling, which moves the fill point on; the first binding after a
    // restart thus gets index 1.
    const int index = lijst.VulPunt();
    TTransClass& k = lijst.NieuweKoppeling();
    k.Type = type;
    k.Variabele = var;
    k.HeeftVariabele = !var.IsGeen();
    k.Control = control;
    k.Kolom = 0;
    k.Rij = 0;
    k.ItemNr = index;
    if (geefItemNr && control) control->ZetItemNr(index);
    return k;
}

TTransClass& KoppelGrid(int kolom, int rij, TBindbaarGrid* grid, TVariabele var)
{
    TVarList& lijst = ActieveLijst();
    // The first cell tells the grid where its numbers start, and GeefItemNummer is asked for this
    // and later cells, so cell 0,0 has to be bound before the others.
    if (kolom == 0 && rij == 0) grid->ZetItemOffset(lijst.VulPunt());
    TTransClass& k = Koppel(grid, grid->GetKolomValidatie(kolom), var, false);
    k.Kolom = kolom;
    k.Rij = rij;
    // Replaces the list index that Koppel stored, because the grid works out the number of a cell
    // itself.
    k.ItemNr = grid->GeefItemNummer(kolom, rij);
    return k;
}

// Names the kinds that exchange one value through the control itself in both directions. Grids
// need a column and row, and a CalcLabel is only shown, never read back.
bool TweedeBlok(TControlSoort s)
{
    return s == TControlSoort::RadioGroep || s == TControlSoort::RadioGroepExt || s == TControlSoort::CheckBox ||
           s == TControlSoort::Memo || s == TControlSoort::ComboBox;
}

// A disabled grid, check box, memo or combo box is enabled for the moment of
// the transfer.
void MetTijdelijkIngeschakeld(TBindbaarControl* c, bool nodig, const std::function<void()>& doe)
{
    const bool uit = nodig && !c->IsIngeschakeld();
    if (uit) c->ZetIngeschakeld(true);
    try {
        doe();
    } catch (...) {
        // An exception from the transfer must not leave the control enabled, so the state is put
        // back before it is passed on.
        if (uit) c->ZetIngeschakeld(false);
        throw;
    }
    if (uit) c->ZetIngeschakeld(false);
}

// Compares the record with the variable by the record's kind and stores it
// when they differ. A record whose kind does not fit the variable stores
// nothing: a value never lands in a variable of another kind.
bool SlaWaardeOp(const TTransClass& k, const TWaardeRecord& w)
{
    const TVariabele& v = k.Variabele;
    if (IsTekstType(w.Type)) {
        if (v.VarSoort() != TVariabele::Soort::Tekst) return false;
        // What the variable can hold is what would be stored.
        const QString nieuw = w.Tekst.left(v.Capaciteit());
        // With room for three characters, "abcd" against a stored "abc" counts as equal, so
        // nothing is stored and the document is not marked as changed.
        if (nieuw == v.LeesTekst()) return false;
        v.SchrijfTekst(nieuw);
        return true;
    }
    if (IsIntType(w.Type)) {
        if (v.VarSoort() != TVariabele::Soort::Int32 || w.Int == v.LeesInt()) return false;
        v.SchrijfInt(w.Int);
        return true;
    }
    if (IsExtType(w.Type)) {
        // Amounts are compared through GelijkAan instead of ==, so that function decides which
        // difference counts as a change.
        if (v.VarSoort() != TVariabele::Soort::Ext || GelijkAan(w.Ext, v.LeesExt())) return false;
        v.SchrijfExt(w.Ext);
        return true;
    }
    if (IsInt64Type(w.Type)) {
        if (v.VarSoort() != TVariabele::Soort::Int64 || w.Int64 == v.LeesInt64()) return false;
        v.SchrijfInt64(w.Int64);
        return true;
    }
    return false;
}

}  // namespace

// Adding beyond MaxRecords discards the oldest record, so the latest steps stay available.
void TUndoList::VoegToe(std::unique_ptr<TUndoRecord> record)
{
    m_records.push_back(std::move(record));
    if (Count() > MaxRecords) m_records.erase(m_records.begin());
}

// Takes the newest record off the list and hands its ownership to the caller; an empty list gives
// nullptr.
std::unique_ptr<TUndoRecord> TUndoList::NeemLaatste()
{
    if (m_records.empty()) return nullptr;
    auto r = std::move(m_records.back());
    m_records.pop_back();
    return r;
}

// Entry 0 is a filler that no binding uses. Real bindings start at 1, and the loops over the list
// do so too.
TVarList::TVarList()
{
    m_lijst.push_back(std::make_unique<TTransClass>());
    Herstart();
}

// The check is against the number of entries, not the fill point, so entries left from an earlier
// filling can still be reached. Callers that want only current bindings must stay below VulPunt.
TTransClass& TVarList::Koppeling(int index)
{
    if (index < 0 || index >= Count()) throw ERangeError();
    return *m_lijst[static_cast<std::size_t>(index)];
}

// Keeps the entries for reuse and only moves the fill point back. The undo records are discarded
// with the bindings they were made under.
void TVarList::Herstart()
{
    m_vulPunt = 1;
    m_undo.WisAlles();
}

// Reuses an old entry where there is one and adds one otherwise. The entries are held by pointer,
// so the returned reference stays valid when the list grows. The control an old entry owned is
// released here, not in Herstart.
TTransClass& TVarList::NieuweKoppeling()
{
    if (m_vulPunt >= Count()) m_lijst.push_back(std::make_unique<TTransClass>());
    TTransClass& k = *m_lijst[static_cast<std::size_t>(m_vulPunt)];
    k.EigenControl.reset();
    ++m_vulPunt;
    return k;
}

// For most bindings the item number equals the index, which the first comparison finds at once. A
// grid numbers its own cells, so their entries may sit elsewhere and need the search. Returns -1
// for a number outside the filled part or without a binding.
int TVarList::ZoekItem(int item) const
{
    if (item <= 0 || item >= m_vulPunt) return -1;
    if (m_lijst[static_cast<std::size_t>(item)]->ItemNr == item) return item;
    for (int i = 1; i < m_vulPunt; ++i)
        if (m_lijst[static_cast<std::size_t>(i)]->ItemNr == item) return i;
    return -1;
}

namespace {
// A grid qualifies when it accepts input, another control when it is a window control that can
// take the focus. A binding without a control never does.
bool IsFocusDoel(TBindbaarControl* c)
{
    if (!c) return false;
    if (c->ControlSoort() == TControlSoort::Grid) return static_cast<TBindbaarGrid*>(c)->KanInvoeren();
    return c->IsVensterControl() && c->KanFocusKrijgen();
}
}  // namespace

// Gives the first bound control of any kind that can take the focus, not only a grid, or nullptr
// when there is none.
TBindbaarControl* TVarList::EersteGrid() const
{
    for (int i = 1; i < m_vulPunt; ++i)
        if (TBindbaarControl* c = m_lijst[static_cast<std::size_t>(i)]->Control; IsFocusDoel(c)) return c;
    return nullptr;
}

TBindbaarControl* TVarList::LaatsteGrid() const
{
    for (int i = m_vulPunt - 1; i >= 1; --i)
        if (TBindbaarControl* c = m_lijst[static_cast<std::size_t>(i)]->Control; IsFocusDoel(c)) return c;
    return nullptr;
}

// Lists each window control once. A control with several bindings, such as a grid, takes the place
// of its last one: with grid, memo, grid the numbers are 0, 1 and 2, the grid ends with 2, and the
// result is memo, grid. The numbers are unique, so the sort never has to compare pointers.
std::vector<TBindbaarControl*> TVarList::TabVolgorde() const
{
    std::map<TBindbaarControl*, int> nummer;
    int volgende = 0;
    for (int i = 1; i < m_vulPunt; ++i) {
        TBindbaarControl* c = m_lijst[static_cast<std::size_t>(i)]->Control;
        if (c && c->IsVensterControl()) nummer[c] = volgende++;
    }
    std::vector<std::pair<int, TBindbaarControl*>> volgorde;
    for (const auto& [c, n] : nummer) volgorde.emplace_back(n, c);
    std::sort(volgorde.begin(), volgorde.end());
    std::vector<TBindbaarControl*> uit;
    for (const auto& p : volgorde) uit.push_back(p.second);
    return uit;
}

TBindingStatus& BindingStatus()
{
    static TBindingStatus status;
    return status;
}

void HerstelBindingStatus()
{
    TBindingStatus& s = BindingStatus();
    // This destroys the previous standard list, so the global pointer is set to the new one
    // straight after, and references into the old list are no longer valid.
    s.StandaardVarList = std::make_unique<TVarList>();
    s.GlobaleVarList = s.StandaardVarList.get();
    s.ActieveForm = nullptr;
    s.BindingenTonen = false;
    s.InvoerGeaccepteerd = true;
    s.DocumentGewijzigd = false;
    s.GewijzigdSindsVerversen = false;
    s.MeldWijzigingenAan = true;
    s.TabRichting = 0;
    s.HelpOnderwerp.clear();
    s.MeldingTekst.clear();
}

TVarList* GlobaleVarList() { return BindingStatus().GlobaleVarList; }
TVarList& StandaardVarList() { return *BindingStatus().StandaardVarList; }
void ZetGlobaleVarList(TVarList* lijst) { BindingStatus().GlobaleVarList = lijst; }
void HerstelVarList() { BindingStatus().GlobaleVarList = BindingStatus().StandaardVarList.get(); }
QObject* ActieveForm() { return BindingStatus().ActieveForm.data(); }
void ZetActieveForm(QObject* form) { BindingStatus().ActieveForm = form; }
int& InvoerRichting() { return BindingStatus().TabRichting; }

// The column of the grid supplies the value type, which is why the three grid variants can share
// one path.
TTransClass& KoppelGridTekst(int kolom, int rij, TBindbaarGrid* grid, TVariabele var)
{
    return KoppelGrid(kolom, rij, grid, var);
}
TTransClass& KoppelGridGetal(int kolom, int rij, TBindbaarGrid* grid, TVariabele var)
{
    return KoppelGrid(kolom, rij, grid, var);
}
TTransClass& KoppelGridBedrag(int kolom, int rij, TBindbaarGrid* grid, TVariabele var)
{
    return KoppelGrid(kolom, rij, grid, var);
}
TTransClass& KoppelRadioGroepTekst(TBindbaarControl* groep, TVariabele var)
{
    return Koppel(groep, val1KarStr, var, true);
}
TTransClass& KoppelRadioGroep(TBindbaarControl* groep, TVariabele var) { return Koppel(groep, valInt, var, true); }
TTransClass& KoppelRadioGroepExtTekst(TBindbaarControl* groep, TVariabele var)
{
    return Koppel(groep, val1KarStr, var, true);
}
TTransClass& KoppelRadioGroepExt(TBindbaarControl* groep, TVariabele var) { return Koppel(groep, valInt, var, true); }
TTransClass& KoppelCheckBoxTekst(TBindbaarControl* box, TVariabele var) { return Koppel(box, val1KarStr, var, true); }
TTransClass& KoppelCheckBox(TBindbaarControl* box, TVariabele var) { return Koppel(box, valInt, var, true); }
// The label itself supplies the type, as the combo box does further down; radio groups, check
// boxes and memos get a fixed type.
TTransClass& KoppelCalcLabel(TBindbaarControl* label, TVariabele var)
{
    return Koppel(label, label->HetType(), var, true);
}
TTransClass& KoppelCalcLabelBedrag(TBindbaarControl* label, TVariabele var)
{
    return Koppel(label, label->HetType(), var, true);
}
TTransClass& KoppelCalcLabelTekst(TBindbaarControl* label, TVariabele var)
{
    return Koppel(label, label->HetType(), var, true);
}
TTransClass& KoppelMemo(TBindbaarControl* memo, TVariabele var) { return Koppel(memo, valTekst, var, true); }
TTransClass& KoppelComboBox(TBindbaarControl* box, TVariabele var) { return Koppel(box, box->HetType(), var, true); }
TTransClass& KoppelComboBoxTekst(TBindbaarControl* box, TVariabele var)
{
    return Koppel(box, box->HetType(), var, true);
}
// Registers a control without a variable. Transfers skip it, but it still takes part in the search
// for a focus target and in the tab order. The type has no meaning here, and the control is not
// given its item number.
TTransClass& KoppelControl(TBindbaarControl* control) { return Koppel(control, valInt, TVariabele(), false); }

// Reduces the type of the binding to the basic kind that says which field is filled: valJN, for
// example, comes back as val1KarStr with its text in Tekst. Without a variable the record keeps
// the binding's own type and no value is read.
TWaardeRecord VarNaarWaarde(const TTransClass& k)
{
    TWaardeRecord w;
    w.Type = k.Type;
    if (!k.HeeftVariabele) return w;
    const TvalType t = k.Type;
    if (t == val1KarStr || t == valJN) {
        w.Type = val1KarStr;
        w.Tekst = k.Variabele.LeesTekst();
    } else if (IsTekstType(t)) {
        w.Type = valTekst;
        w.Tekst = k.Variabele.LeesTekst();
    } else if (IsIntType(t)) {
        w.Type = valInt;
        w.Int = k.Variabele.LeesInt();
    } else if (IsExtType(t)) {
        w.Type = valExt;
        w.Ext = k.Variabele.LeesExt();
    } else if (IsInt64Type(t)) {
        w.Type = valInt64;
        w.Int64 = k.Variabele.LeesInt64();
    } else {
        w = TWaardeRecord();
    }
    return w;
}

void ToonAlleVariabelen()
{
    TVarList* lijst = GlobaleVarList();
    if (!lijst) return;
    TBindingStatus& s = BindingStatus();
    // Controls may report a change while they are being filled; with this flag on,
    // VerwerkWijziging ignores such reports and nothing is written back.
    s.BindingenTonen = true;
    // Clears the flag when the function ends, also when a control throws; otherwise all later
    // input would be ignored.
    struct Herstel {
        ~Herstel() { BindingStatus().BindingenTonen = false; }
    } herstel;
    for (int i = 1; i < lijst->VulPunt(); ++i) {
        TTransClass& k = lijst->Koppeling(i);
        if (!k.HeeftVariabele || !k.Control) continue;
        const TWaardeRecord w = VarNaarWaarde(k);
        TBindbaarControl* c = k.Control;
        const TControlSoort soort = c->ControlSoort();
        if (soort == TControlSoort::CalcLabel) {
            c->ZetWaarde(w);
        } else if (soort == TControlSoort::Grid) {
            auto* grid = static_cast<TBindbaarGrid*>(c);
            MetTijdelijkIngeschakeld(c, true, [&] { grid->ZetWaarde(k.Kolom, k.Rij, w); });
        } else if (TweedeBlok(soort)) {
            // Radio groups receive their value without being enabled first; check boxes, memos and
            // combo boxes are enabled for the moment.
            const bool tijdelijk = soort != TControlSoort::RadioGroep && soort != TControlSoort::RadioGroepExt;
            MetTijdelijkIngeschakeld(c, tijdelijk, [&] { c->ZetWaarde(w); });
        }
    }
}

// Handles a change reported by a control. It finds the binding by item number, reads the value
// back and stores it, and stops quietly when a display run is busy or no binding fits.
void VerwerkWijziging(int item, TBindbaarControl* control)
{
    TBindingStatus& s = BindingStatus();
    s.InvoerGeaccepteerd = true;
    if (s.BindingenTonen || item >= EersteVrijeItem) return;
    TVarList* lijst = GlobaleVarList();
    if (!lijst) return;
    const int index = lijst->ZoekItem(item);
    if (index < 0) return;
    TTransClass& k = lijst->Koppeling(index);
    // The number alone is not enough: the binding must belong to the reporting control, and a
    // disabled control may not change its variable.
    if (k.Control != control || !k.HeeftVariabele || !control->IsIngeschakeld()) return;
    TWaardeRecord w;
    const TControlSoort soort = control->ControlSoort();
    if (soort == TControlSoort::Grid)
        w = static_cast<TBindbaarGrid*>(control)->GeefWaarde(k.Kolom, k.Rij);
    else if (TweedeBlok(soort))
        w = control->GeefWaarde();
    else
        return;
    // An unchanged value ends here, so the document is not marked and the form gets no message.
    if (!SlaWaardeOp(k, w)) return;
    // Both flags are set before the form is told, because the message is handled at once and its
    // handler may look at them.
    s.DocumentGewijzigd = true;
    s.GewijzigdSindsVerversen = true;
    MeldAanActieveForm(k.ItemNr);
}

void MeldAanActieveForm(int item)
{
    const TBindingStatus& s = BindingStatus();
    if (!s.MeldWijzigingenAan) return;
    QObject* form = s.ActieveForm.data();
    if (!form) return;
    TTavBericht bericht(tavbericht::VerversVerzoek, 0, ParameterMetItemNummer(item));
    // sendEvent returns only after the form has handled the message, so an object on the stack is
    // enough here.
    QCoreApplication::sendEvent(form, &bericht);
}

// Moves the focus to a grid and asks it to go to a cell. Only a grid that accepts input and is the
// one bound to the item number in lParam gets the focus; the largest 32-bit value in wParam means
// that nothing is done.
void FocusGridVoorVariabele(TBindbaarGrid* grid, intptr_t wParam, intptr_t lParam)
{
    TBindingStatus& s = BindingStatus();
    if (s.BindingenTonen || !grid || !grid->KanInvoeren()) return;
    if (static_cast<int32_t>(wParam) == std::numeric_limits<int32_t>::max()) return;
    // Set before the binding is looked up, so it stays false even when none is found;
    // VerwerkWijziging sets it to true again.
    s.InvoerGeaccepteerd = false;
    TVarList* lijst = GlobaleVarList();
    if (!lijst) return;
    const int index = lijst->ZoekItem(ItemNummerUitParameter(lParam));
    if (index < 0 || lijst->Koppeling(index).Control != grid) return;
    grid->ZetFocus();
    // postEvent queues the message and takes ownership of it, hence the allocation with new; the
    // grid handles it after this function has given it the focus.
    if (QObject* doel = grid->ControlObject())
        QCoreApplication::postEvent(doel, new TTavBericht(tavbericht::GaNaarCel, wParam, lParam));
}

// Refers to a place inside the record and copies nothing, so the record must outlive the variable.
// A null record gives a variable for which IsGeen holds, and Koppel then marks the binding as
// having none.
TVariabele TVariabele::RecordTekst(ib::TRecordBytes* record, int offset, int capaciteit)
{
    TVariabele v;
    if (!record) return v;
    v.m_soort = Soort::Tekst;
    v.m_adres = record;
    v.m_recordOffset = offset;
    v.m_capaciteit = capaciteit;
    return v;
}

// A text of capacity one, marked as a single character only when there is a record to refer to.
TVariabele TVariabele::RecordTeken(ib::TRecordBytes* record, int offset)
{
    TVariabele v = RecordTekst(record, offset, 1);
    v.m_losTeken = !v.IsGeen();
    return v;
}

TVariabele TVariabele::RecordInt32(ib::TRecordBytes* record, int offset)
{
    TVariabele v;
    if (!record) return v;
    v.m_soort = Soort::Int32;
    v.m_adres = record;
    v.m_recordOffset = offset;
    return v;
}

// Extended values go through the conversion functions for record bytes, and the record is
// dereferenced without a check, so this may be called only on a variable made from a real record.
long double TVariabele::LeesRecordExt() const { return ib::LeesRecordExtended(*Record(), m_recordOffset); }

void TVariabele::SchrijfRecordExt(long double v) const { ib::ZetRecordExtended(*Record(), m_recordOffset, v); }

// Borrows the address and offset set by RecordInt32 and changes the kind only if there is a
// record, so that a null record still yields an empty variable.
TVariabele TVariabele::RecordExt(ib::TRecordBytes* record, int offset)
{
    TVariabele v = RecordInt32(record, offset);
    if (!v.IsGeen()) v.m_soort = Soort::Ext;
    return v;
}
