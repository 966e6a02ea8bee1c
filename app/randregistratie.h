#pragma once

// The windows at the edge of the program: the calculators, the box-3
// redress planning, the about box, the news feed, update notices and the
// service-desk mail. Registers their actions and the assessments screen's
// "Rechtsherstel" button; run once by the start-up work.
void RegistreerRandvensters();
