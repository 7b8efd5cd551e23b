// The heap while assets load, and how many threads may decode them: both the platform's.
#pragma once

// Worker threads for decoding the asset files: none in the browser (built without pthreads,
// each file is then decoded when its asset is made).
int hilosDeCarga();

// Around the loading of every asset: a heap set for many fresh megabytes, then the usual one.
void montarMonticuloDeCarga();
void restaurarMonticulo();
