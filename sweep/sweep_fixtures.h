// For tests: the golden runs' cases, and what a model's sweep writes and
// tells, kept. The drag models' tests and the runs' tests of the classic
// model's rows share them.
#ifndef ARRASTO_SWEEP_SWEEP_FIXTURES_H_
#define ARRASTO_SWEEP_SWEEP_FIXTURES_H_

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_file.h"
#include "case/case_input.h"
#include "services/value_writer.h"
#include "sweep/drag_model.h"

namespace arrasto::sweep_fixtures {

inline const char* const kGoldenCases[] = {
    "cone-mm", "ogiva-polegadas", "elipsoide-pes", "parabola-uma-etapa",
    "sem-passos", "nome-longo", "nome-acentuado",
};

inline CaseInput golden_case_in_millimetres(const std::string& run) {
  CaseInput in;
  read_case(std::string(ARRASTO_SOURCE_DIR) + "/tests/e2e/golden/" + run + "/Entrada/caso.txt",
            in);
  convert_lengths_to_millimetres(in);
  return in;
}

// Every record written, as its file would hold it.
class Text final : public RecordSink {
 public:
  void write_record(std::string_view record) override {
    text.append(record);
    text += "\r\n";
  }
  std::string text;
};

class RecordLog final : public StepRecordObserver {
 public:
  void step_done(const StepRecord& step) override { steps.push_back(step); }
  std::vector<StepRecord> steps;
};

inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace arrasto::sweep_fixtures

#endif  // ARRASTO_SWEEP_SWEEP_FIXTURES_H_
