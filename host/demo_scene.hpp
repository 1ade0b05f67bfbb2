#pragma once
// A small scene that shows what the runtime draws and how it reacts.
namespace qf {
class Stage;
}

namespace host {
bool startDemoScene(qf::Stage& stage);
}
