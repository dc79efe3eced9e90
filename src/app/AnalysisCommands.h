#pragma once
// The analysis commands in the command table: the four condition dialogs, the
// results command and the priority of the running solvers.
#include <vector>

struct CommandEntry;

// Gives the table's analysis entries their handlers and updates.
void AttachAnalysisCommands(std::vector<CommandEntry>& table);

// Lowers (or restores) the priority of every running solver and tells how
// many processes it changed.
void SetSolverPriority(bool lower);
