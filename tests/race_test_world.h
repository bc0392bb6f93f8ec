// A physics simulator with one free car body whose position, velocity and rotation a race
// test sets directly. Nothing advances the simulator unless the test asks for it.
#pragma once

#include "physics/physics.h"

namespace racetest {

class TestWorld {
public:
    TestWorld() {
        sim_ = neSimulator::CreateSimulator(neSimulatorSizeInfo{}, neV3(0, -8, 0));
        body_ = sim_->CreateRigidBody();
        slot_.body = body_;
    }
    ~TestWorld() { neSimulator::DestroySimulator(sim_); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    CarSlot& car() { return slot_; }
    void place(const neV3& position, const neV3& velocity) {
        body_->SetPos(position);
        body_->SetVelocity(velocity);
    }
    void setAngularMomentum(const neV3& momentum) { body_->SetAngularMomentum(momentum); }
    void setRotation(const neM3& rotation) { body_->SetRotation(rotation); }
    neV3 position() const { return body_->GetPos(); }
    neV3 velocity() const { return body_->GetVelocity(); }
    neV3 angularMomentum() const { return body_->GetAngularMomentum(); }
    neM3 rotation() const { return body_->GetRotationM3(); }

private:
    neSimulator* sim_ = nullptr;
    neRigidBody* body_ = nullptr;
    CarSlot slot_;
};

}  // namespace racetest
