// Encoding and decoding of a typical test_result frame.
#include "runtime/json_value.h"

#include <benchmark/benchmark.h>

namespace {

JSONObject typicalResult()
{
    return {
        {"type", "test_result"},
        {"device_id", "mac-C02XK0AAJGH5"},
        {"test_code", "battery_health"},
        {"run_id", "4f6c1a52-8d3e-4b7a-9f0e-2c5d8e1b7a90"},
        {"status", "pass"},
        {"measured_value", "Salute 91% · 312 cicli"},
        {"raw", JSONObject{
                    {"esito", "*.superato"},
                    {"metodo", "automatica"},
                    {"salute_percento", 91},
                    {"cicli", 312},
                    {"capacita_mah", 4382},
                    {"capacita_progetto_mah", 4790},
                    {"temperatura_c", JSONValue::fromDouble(30.4)},
                    {"produttore_celle", "ATL"},
                    {"condizione", "Normal"},
                    {"in_carica", false},
                    {"seriale_batteria", JSONValue::null()},
                    {"avvisi", JSONValue::Array{"capacita_ridotta"}},
                }},
    };
}

void encodeTestResult(benchmark::State &state)
{
    const JSONObject frame = typicalResult();
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::jsonText(frame));
}
BENCHMARK(encodeTestResult);

void decodeTestResult(benchmark::State &state)
{
    const QByteArray text = JSONValue::jsonBytes(typicalResult());
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONValue::parseObject(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(decodeTestResult);

} // namespace

BENCHMARK_MAIN();
