package com.intellij.openapi.components;

/** Stand-in for the IDE's component manager. */
public interface ComponentManager {
    Object getComponent(Class<?> componentClass);
}
