// The page's measures of the frames (the benchmark reads them): how many were presented, when
// the first was, and the milliseconds the program itself spent on them.
#pragma once

extern "C" void notarFotograma(double msDelPrograma);
