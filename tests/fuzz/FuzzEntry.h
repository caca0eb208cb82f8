#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One fuzz entry per reader of outside files: each entry's source defines
// LLVMFuzzerTestOneInput on top of the shared start below.

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Ends the run with the fault when a reader broke one of its properties (an empty fault
// is none).
void StopOnReaderFault(const std::string& fault);
