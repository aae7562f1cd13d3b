#ifndef ZQ_CORE_ANALYSIS_VARIABLENAMEGENERATOR_H
#define ZQ_CORE_ANALYSIS_VARIABLENAMEGENERATOR_H

class ClassFile;

// Makes the names of parameters and local variables that carry none.
class VariableNameGenerator {
public:
    virtual ~VariableNameGenerator() {}
};

// The generator the analysis uses: names unique against the class's fields.
class DefaultVariableNameGenerator : public VariableNameGenerator {
public:
    explicit DefaultVariableNameGenerator(ClassFile* classFile);
};

#endif
