#pragma once

// Registers the calculation's data with the return document (TOrvRekenData
// of the return stream): the store and its twin, the code totals, the
// inputs, the side tables, the person result extract, the loans and
// shareholdings, the stored state values and the conversions around saving
// and loading. Called once at start-up, and by tests.

void RegistreerOrvRekenKoppeling();
