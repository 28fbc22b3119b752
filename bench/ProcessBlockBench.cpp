#include "processor/KestruneMorvekAudioProcessor.h"
#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

BENCHMARK_MAIN();
