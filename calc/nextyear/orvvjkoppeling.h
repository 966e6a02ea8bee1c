#pragma once

// Registers the next-year indication figures and the averaging block with
// the next-year figures document (TOrvVjData). Called once at start-up, and
// by tests.

#include <QByteArray>

#include <cstdint>

void RegistreerOrvVjKoppeling();

// The stored bytes of an indication block (1047, 1012, 1013, 1014, 1015) and back.
QByteArray IndicatieBlok(int32_t type);
void ZetIndicatieBlok(int32_t type, const QByteArray& bytes);
