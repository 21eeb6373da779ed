// Where a case takes the model past what its formulas hold: said out loud
// after the sweep, one warning line per limit met.
#ifndef ARRASTO_SWEEP_MODEL_LIMITS_H_
#define ARRASTO_SWEEP_MODEL_LIMITS_H_

#include <optional>
#include <string>
#include <vector>

#include "case/case_input.h"
#include "sweep/drag_model.h"

namespace arrasto {

// The classic model's limits; first, when the case has extras, that it
// ignores them.
class ModelLimitWatch : public LimitWatch {
 public:
  explicit ModelLimitWatch(const CaseInput& in);
  void step_done(const StepRecord& step) override;
  // ASCII lines starting "arrasto: aviso:", without line ends, in a fixed
  // order; empty when the case stayed within every limit.
  std::vector<std::string> warnings() const override;

 private:
  enum Limit {
    kConicalNose,
    kFinProfile1,
    kFrictionSign,
    kTotalNotFinite,
    kBeyondValidation,
    kLimits
  };

  void note(Limit limit, double mach);

  std::optional<std::string> ignored_extras_;
  bool conical_nose_;
  bool fin_profile_1_;
  // The Mach number of the first step that met each limit.
  double first_mach_[kLimits];
  bool met_[kLimits] = {};
};

}  // namespace arrasto

#endif  // ARRASTO_SWEEP_MODEL_LIMITS_H_
