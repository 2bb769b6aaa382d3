#pragma once

// Connects the windows of the program's parts where they call into one another: the claim
// entry, the computation and the Form II print reach the reference windows, the print and the
// main window through hooks of their own, which this sets. Called once at start-up (and by tests
// that walk across windows), after the session is signed in.
namespace shell {

void installLinks();

}  // namespace shell
