#pragma once

// The world-income statement of the C and M forms: the income taxed in
// the Netherlands beside the world income, the Dutch share, the box-3 yield
// in world income and the threshold and collective income, also of the
// fiscal partner. Selection x is 0 declarant, 1 partner, 2 both.

#include <QByteArray>

#include <cstdint>

void SchrijfWereldinkomen(int persoon);
void SchrijfWereldinkomenRegels(int x);
void SchrijfVraagPensioenWoonland(int x, bool partner);
void SchrijfSparenBeleggenWereld(int x, int persoon);
void SchrijfDrempelVerzamelinkomen(int x);
void SchrijfDrempelVerzamelinkomenPartner(int x);

// A C- or M-form filer who does not qualify but whose world income is asked for.
bool WereldinkomenVlag(int persoon);
// The row has a non-zero sum over the columns that x's form kind shows.
bool WereldRijGevuld(int rij, int x);
// The row in those columns: N, B and W (M form), B and W (C form), otherwise N and W.
void SchrijfWereldRij(const QByteArray& label, int rij, int x);
// A label with one or two shaded amounts (the second 12 further); nothing
// when all are zero.
void SchrijfLabelGearceerdBedragNietNul(const QByteArray& label, int64_t bedrag, int kolom);
void SchrijfLabel2GearceerdeBedragenNietNul(const QByteArray& label, int64_t bedrag1, int kolom, int64_t bedrag2);

void RegistreerAangifteWereldinkomenSectie();
