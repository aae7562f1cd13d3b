package com.intellij.openapi.application;

import com.intellij.openapi.components.ComponentManager;

/** Stand-in for the IDE's application. */
public interface Application extends ComponentManager {
}
