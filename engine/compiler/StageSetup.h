#pragma once

namespace corvala::script {
class Stage;
}

namespace corvala::compiler {

class AutoShowParams;

// Lays a stage out for a show the way every player of a show does: its size, the
// viewport from the parameters, whether incoming pictures go in front, and all four
// margins from the parameters' margin.
void setUpStage(script::Stage& stage, const AutoShowParams& params, int width, int height);

} // namespace corvala::compiler
