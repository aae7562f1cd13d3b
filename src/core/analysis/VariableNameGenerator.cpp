#include "core/analysis/VariableNameGenerator.h"

DefaultVariableNameGenerator::DefaultVariableNameGenerator(ClassFile*) {}
